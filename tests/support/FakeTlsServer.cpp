// Includes Beast and OpenSSL; kept apart from the plain fake server.
#include "tests/support/FakeTlsServer.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace gw::test {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Require(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert MakeCertificate(EVP_PKEY* key, EVP_PKEY* issuerKey, X509* issuer, const std::string& commonName, long serial,
                     bool authority, const std::string& altNames) {
    Cert cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    AddExtension(cert.get(), signer, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE");
    AddExtension(cert.get(), signer, NID_key_usage,
                 authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,keyEncipherment");
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (!altNames.empty()) AddExtension(cert.get(), signer, NID_subject_alt_name, altNames);
    Require(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "sign");
    return cert;
}

template <typename Write>
std::string ToPem(Write&& write) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

}  // namespace

struct FakeTlsServer::Impl {
    net::io_context io;
    ssl::context tls{ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    net::steady_timer lifetime{io};
    std::thread thread;
    std::uint16_t port = 0;
    std::string authorityFile;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::string> serverNames;
    std::size_t failed = 0;

    void Record(std::optional<std::string> serverName) {
        {
            std::lock_guard lock(mutex);
            if (serverName) {
                serverNames.push_back(*serverName);
            } else {
                ++failed;
            }
        }
        changed.notify_all();
    }

    void DoAccept();
};

namespace {

using TlsStream = beast::ssl_stream<beast::tcp_stream>;

class TlsSession : public std::enable_shared_from_this<TlsSession> {
public:
    TlsSession(tcp::socket socket, FakeTlsServer::Impl* server)
        : stream_(std::move(socket), server->tls), server_(server) {}

    void Start() {
        beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(10));
        stream_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](beast::error_code ec) {
            if (ec) {
                self->server_->Record(std::nullopt);
                return;
            }
            const char* name = SSL_get_servername(self->stream_.native_handle(), TLSEXT_NAMETYPE_host_name);
            self->server_->Record(std::string(name != nullptr ? name : ""));
            http::async_read(self->stream_, self->buffer_, self->req_,
                             [self](beast::error_code ec2, std::size_t) { self->OnRequest(ec2); });
        });
    }

private:
    void OnRequest(beast::error_code ec) {
        if (ec) return;
        if (websocket::is_upgrade(req_)) {
            beast::get_lowest_layer(stream_).expires_never();
            ws_.emplace(std::move(stream_));
            ws_->async_accept(req_, [self = shared_from_this()](beast::error_code ec2) {
                if (ec2) return;
                self->ws_->text(true);
                self->ws_->async_write(net::buffer(self->hello_), [self](beast::error_code ec3, std::size_t) {
                    if (!ec3) self->ReadFrames();
                });
            });
            return;
        }
        res_.result(http::status::ok);
        res_.version(req_.version());
        res_.body() = "tls ok";
        res_.keep_alive(false);
        res_.prepare_payload();
        http::async_write(stream_, res_, [self = shared_from_this()](beast::error_code, std::size_t) {
            beast::error_code ignored;
            beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        });
    }

    void ReadFrames() {
        ws_->async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return;
            self->buffer_.consume(self->buffer_.size());
            self->ReadFrames();
        });
    }

    TlsStream stream_;
    std::optional<websocket::stream<TlsStream>> ws_;
    FakeTlsServer::Impl* server_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> req_;
    http::response<http::string_body> res_;
    std::string hello_ = "hello over tls";
};

}  // namespace

void FakeTlsServer::Impl::DoAccept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        std::make_shared<TlsSession>(std::move(socket), this)->Start();
        DoAccept();
    });
}

FakeTlsServer::FakeTlsServer(std::string certificateHost) : impl_(std::make_shared<Impl>()) {
    auto& impl = *impl_;
    Key authorityKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    Require(authorityKey && serverKey, "key");
    Cert authority = MakeCertificate(authorityKey.get(), authorityKey.get(), nullptr, "Gushwell Test Authority", 1,
                                     true, "");
    Cert server = MakeCertificate(serverKey.get(), authorityKey.get(), authority.get(), certificateHost, 2, false,
                                  "DNS:" + certificateHost);
    const std::string authorityPem = ToPem([&](BIO* bio) { PEM_write_bio_X509(bio, authority.get()); });
    const std::string serverPem = ToPem([&](BIO* bio) { PEM_write_bio_X509(bio, server.get()); });
    const std::string keyPem = ToPem(
        [&](BIO* bio) { PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); });

    static std::atomic<int> counter{0};
    impl.authorityFile = (std::filesystem::temp_directory_path() /
                          ("gw-test-authority-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem"))
                             .string();
    std::ofstream(impl.authorityFile) << authorityPem;

    impl.tls.use_certificate_chain(net::buffer(serverPem));
    impl.tls.use_private_key(net::buffer(keyPem), ssl::context::pem);

    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    impl.acceptor.open(endpoint.protocol());
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen();
    impl.port = impl.acceptor.local_endpoint().port();
    impl.DoAccept();
    impl.lifetime.expires_after(std::chrono::seconds(60));
    impl.lifetime.async_wait([&impl](beast::error_code ec) {
        if (!ec) impl.io.stop();
    });
    impl.thread = std::thread([&impl] { impl.io.run(); });
}

FakeTlsServer::~FakeTlsServer() {
    auto& impl = *impl_;
    net::post(impl.io, [&impl] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
        impl.io.stop();
    });
    impl.thread.join();
    std::error_code ignored;
    std::filesystem::remove(impl.authorityFile, ignored);
}

std::uint16_t FakeTlsServer::Port() const { return impl_->port; }

const std::string& FakeTlsServer::AuthorityFile() const { return impl_->authorityFile; }

std::vector<std::string> FakeTlsServer::ServerNames() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->serverNames;
}

std::size_t FakeTlsServer::FailedHandshakes() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->failed;
}

bool FakeTlsServer::WaitForHandshakes(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->serverNames.size() + impl_->failed >= count; });
}

}  // namespace gw::test
