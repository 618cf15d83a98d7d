// Asio and OpenSSL only: the little HTTP and web-socket talk it needs is
// written by hand, which keeps this file quick to compile.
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

#include <openssl/sha.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

namespace gw::test {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = net::ip::tcp;
using error_code = boost::system::error_code;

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

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The value of a header in a request head, "" when absent.
std::string HeaderValue(const std::string& head, const std::string& name) {
    const std::string lower = Lower(head);
    const std::size_t at = lower.find("\r\n" + Lower(name) + ":");
    if (at == std::string::npos) return {};
    std::size_t begin = at + 2 + name.size() + 1;
    const std::size_t end = head.find("\r\n", begin);
    while (begin < end && head[begin] == ' ') ++begin;
    return head.substr(begin, end - begin);
}

std::string WebSocketAccept(const std::string& key) {
    const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    unsigned char encoded[4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1];
    const int n = EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
    return std::string(reinterpret_cast<char*>(encoded), static_cast<std::size_t>(n));
}

class TlsSession : public std::enable_shared_from_this<TlsSession> {
public:
    TlsSession(tcp::socket socket, FakeTlsServer::Impl* server)
        : stream_(std::move(socket), server->tls), server_(server) {}

    void Start() {
        stream_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](error_code ec) {
            if (ec) {
                self->server_->Record(std::nullopt);
                return;
            }
            const char* name = SSL_get_servername(self->stream_.native_handle(), TLSEXT_NAMETYPE_host_name);
            self->server_->Record(std::string(name != nullptr ? name : ""));
            net::async_read_until(self->stream_, self->in_, "\r\n\r\n",
                                  [self](error_code ec2, std::size_t n) { self->OnHead(ec2, n); });
        });
    }

private:
    void OnHead(error_code ec, std::size_t n) {
        if (ec) return;
        const std::string head(net::buffers_begin(in_.data()), net::buffers_begin(in_.data()) + static_cast<long>(n));
        in_.consume(n);
        const std::string key = HeaderValue(head, "Sec-WebSocket-Key");
        if (Lower(HeaderValue(head, "Upgrade")) == "websocket" && !key.empty()) {
            const std::string hello = "hello over tls";
            out_ = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Accept: " + WebSocketAccept(key) + "\r\n\r\n";
            out_ += static_cast<char>(0x81);  // final text frame, unmasked
            out_ += static_cast<char>(hello.size());
            out_ += hello;
            net::async_write(stream_, net::buffer(out_), [self = shared_from_this()](error_code ec2, std::size_t) {
                if (!ec2) self->ReadFrames();
            });
            return;
        }
        out_ = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 6\r\nConnection: close\r\n\r\ntls ok";
        net::async_write(stream_, net::buffer(out_), [self = shared_from_this()](error_code, std::size_t) {
            self->End();
        });
    }

    // Answers a close frame with one of its own; ignores anything else.
    void ReadFrames() {
        stream_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](error_code ec, std::size_t n) {
            if (ec) return;
            if (n > 0 && (static_cast<unsigned char>(self->scratch_[0]) & 0x0F) == 0x8) {
                self->out_ = std::string("\x88\x02\x03\xE8", 4);
                net::async_write(self->stream_, net::buffer(self->out_),
                                 [self](error_code, std::size_t) { self->End(); });
                return;
            }
            self->ReadFrames();
        });
    }

    void End() {
        stream_.async_shutdown([self = shared_from_this()](error_code) {
            error_code ignored;
            self->stream_.lowest_layer().close(ignored);
        });
    }

    ssl::stream<tcp::socket> stream_;
    FakeTlsServer::Impl* server_;
    net::streambuf in_;
    std::string out_;
    char scratch_[1024];
};

}  // namespace

void FakeTlsServer::Impl::DoAccept() {
    acceptor.async_accept([this](error_code ec, tcp::socket socket) {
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
    impl.lifetime.async_wait([&impl](error_code ec) {
        if (!ec) impl.io.stop();
    });
    impl.thread = std::thread([&impl] { impl.io.run(); });
}

FakeTlsServer::~FakeTlsServer() {
    auto& impl = *impl_;
    net::post(impl.io, [&impl] {
        error_code ignored;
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
