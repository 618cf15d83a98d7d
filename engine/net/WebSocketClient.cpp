// The only engine source that includes Beast (it is slow to compile): the
// web-socket transport, behind WebSocketConnection.
#include "engine/net/WebSocketClient.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace gw {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Address {
    bool tls = false;
    std::string host;        // without brackets, for resolving, SNI and verification
    std::string port;
    std::string hostHeader;  // as written in the address
    std::string target;      // path and query
};

std::optional<Address> ParseAddress(std::string_view url) {
    const auto parts = Url::Split(url);
    if (!parts || !parts->hasAuthority) return std::nullopt;
    Address a;
    if (parts->SchemeIs("wss"))
        a.tls = true;
    else if (!parts->SchemeIs("ws"))
        return std::nullopt;
    if (parts->authority.empty() || parts->userinfo || !parts->hostPortReadable || parts->host.empty())
        return std::nullopt;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return std::nullopt;  // no blanks or control bytes on the request line
    }
    const bool givenPort = parts->port && !parts->port->empty();
    if (givenPort && !parts->PortNumber()) return std::nullopt;
    a.host = std::string(parts->host);
    a.port = givenPort ? std::string(*parts->port) : (a.tls ? "443" : "80");
    a.hostHeader = std::string(parts->authority);
    std::string_view rest = parts->rest;
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    a.target = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);
    return a;
}

bool IsIpLiteral(const std::string& host) {
    beast::error_code ec;
    net::ip::make_address(host, ec);
    return !ec;
}

// State and event queue shared by both kinds of transport.
class Session : public WebSocketConnection, public std::enable_shared_from_this<Session> {
public:
    Session(std::uint64_t id, std::shared_ptr<net::io_context> io, const WebSocketOptions& options)
        : id_(id), io_(std::move(io)), options_(options) {}

    void Connect() override {
        if (state_ != WebSocketState::Idle) return;
        state_ = WebSocketState::Connecting;
        Start();
    }

    bool Send(std::string text) override {
        if (state_ != WebSocketState::Open) return false;
        outbox_.push_back(std::move(text));
        if (!writing_) DoWrite();
        return true;
    }

    void Close() override {
        switch (state_) {
            case WebSocketState::Idle:
                state_ = WebSocketState::Closed;
                Push({id_, WebSocketEventType::Close, {}, kWebSocketCloseAbnormal});
                return;
            case WebSocketState::Connecting:
                Fail("The connection was closed before it opened");
                return;
            case WebSocketState::Open:
                state_ = WebSocketState::Closing;
                // Frames already queued go out before the close frame.
                if (!writing_) StartClose();
                return;
            case WebSocketState::Closing:
            case WebSocketState::Closed:
                return;
        }
    }

    WebSocketState State() const override { return state_; }

    std::deque<WebSocketEvent> TakeEvents() override { return std::exchange(events_, {}); }
    std::size_t QueuedEventCount() const override { return events_.size(); }

    void Detach() override {
        detached_ = true;
        events_.clear();
        if (state_ == WebSocketState::Idle) {
            state_ = WebSocketState::Closed;
        } else {
            Close();
        }
    }

    bool Busy() const {
        return state_ == WebSocketState::Connecting || state_ == WebSocketState::Closing || writing_;
    }
    bool Ended() const { return state_ == WebSocketState::Closed; }

    // Client shutdown: cut the connection now (one close event, as always).
    void Abort() {
        if (state_ == WebSocketState::Idle) state_ = WebSocketState::Closed;
        Finish(kWebSocketCloseAbnormal);
    }
    // After Abort and once aborted handlers ran: free the I/O objects.
    virtual void ReleaseIo() = 0;

protected:
    virtual void Start() = 0;
    virtual void DoWrite() = 0;
    virtual void StartClose() = 0;
    virtual void CutTransport() = 0;

    void Push(WebSocketEvent event) {
        if (!detached_) events_.push_back(std::move(event));
    }

    void Opened() {
        state_ = WebSocketState::Open;
        Push({id_, WebSocketEventType::Open, {}, 0});
    }

    void Received(std::string text) { Push({id_, WebSocketEventType::Message, std::move(text), 0}); }

    // A failure: error, then the one close.
    void Fail(std::string text) {
        if (state_ == WebSocketState::Closed) return;
        Push({id_, WebSocketEventType::Error, std::move(text), 0});
        Finish(kWebSocketCloseAbnormal);
    }

    void Finish(int code) {
        if (state_ == WebSocketState::Closed && closeQueued_) return;
        state_ = WebSocketState::Closed;
        if (!closeQueued_) {
            closeQueued_ = true;
            Push({id_, WebSocketEventType::Close, {}, code});
        }
        outbox_.clear();
        CutTransport();
    }

    const std::uint64_t id_;
    std::shared_ptr<net::io_context> io_;  // outlives this session's I/O objects
    WebSocketOptions options_;
    WebSocketState state_ = WebSocketState::Idle;
    std::deque<std::string> outbox_;
    bool writing_ = false;

private:
    std::deque<WebSocketEvent> events_;
    bool detached_ = false;
    bool closeQueued_ = false;
};

// A completion handler behind one concrete type. Everything here runs on one
// io_context on one thread, so calling the wrapped handler directly from the
// erased one keeps its semantics; erasing it lets the TLS and TCP read and
// write paths be compiled once instead of once per Beast operation.
class ErasedIoHandler {
public:
    template <class Handler>
    explicit ErasedIoHandler(Handler&& handler)
        : call_(std::make_unique<Holder<std::decay_t<Handler>>>(std::forward<Handler>(handler))) {}

    void operator()(const beast::error_code& ec, std::size_t bytes) {
        auto call = std::move(call_);
        call->Invoke(ec, bytes);
    }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual void Invoke(const beast::error_code& ec, std::size_t bytes) = 0;
    };
    template <class Handler>
    struct Holder final : Callable {
        explicit Holder(Handler h) : handler(std::move(h)) {}
        void Invoke(const beast::error_code& ec, std::size_t bytes) override { handler(ec, bytes); }
        Handler handler;
    };
    std::unique_ptr<Callable> call_;
};

// The first non-empty buffer of a sequence: a read or write "some" may move
// fewer bytes than offered, and TLS streams only ever use the first buffer.
template <class Buffers>
auto FirstBuffer(const Buffers& buffers) {
    using Buffer = std::conditional_t<net::is_mutable_buffer_sequence<Buffers>::value, net::mutable_buffer,
                                      net::const_buffer>;
    for (auto it = net::buffer_sequence_begin(buffers); it != net::buffer_sequence_end(buffers); ++it) {
        Buffer buffer(*it);
        if (buffer.size() > 0) return buffer;
    }
    return Buffer();
}

// One stream type for ws:// and wss://: TLS is a run-time choice, so Beast's
// web-socket code is compiled once rather than once per layer stack.
class MaybeTlsStream {
public:
    using next_layer_type = beast::ssl_stream<beast::tcp_stream>;
    using executor_type = next_layer_type::executor_type;

    MaybeTlsStream(net::io_context& io, ssl::context& context, bool useTls) : tls_(io, context), useTls_(useTls) {}

    executor_type get_executor() noexcept { return tls_.get_executor(); }
    next_layer_type& next_layer() noexcept { return tls_; }
    bool UsesTls() const { return useTls_; }

    template <class MutableBuffers, class Handler>
    void async_read_some(const MutableBuffers& buffers, Handler&& handler) {
        ReadSome(FirstBuffer(buffers), ErasedIoHandler(std::forward<Handler>(handler)));
    }

    template <class ConstBuffers, class Handler>
    void async_write_some(const ConstBuffers& buffers, Handler&& handler) {
        WriteSome(FirstBuffer(buffers), ErasedIoHandler(std::forward<Handler>(handler)));
    }

private:
    void ReadSome(net::mutable_buffer buffer, ErasedIoHandler handler) {
        if (useTls_) {
            tls_.async_read_some(buffer, std::move(handler));
        } else {
            tls_.next_layer().async_read_some(buffer, std::move(handler));
        }
    }

    void WriteSome(net::const_buffer buffer, ErasedIoHandler handler) {
        if (useTls_) {
            tls_.async_write_some(buffer, std::move(handler));
        } else {
            tls_.next_layer().async_write_some(buffer, std::move(handler));
        }
    }

    next_layer_type tls_;
    bool useTls_;
};

// How Beast ends the transport after a closing handshake, found by lookup on
// the stream type.
template <class TeardownHandler>
void async_teardown(beast::role_type role, MaybeTlsStream& stream, TeardownHandler&& handler) {
    if (stream.UsesTls()) {
        beast::async_teardown(role, stream.next_layer(), std::forward<TeardownHandler>(handler));
    } else {
        beast::async_teardown(role, stream.next_layer().next_layer(), std::forward<TeardownHandler>(handler));
    }
}

class BeastSession final : public Session {
    using Stream = websocket::stream<MaybeTlsStream>;

    struct Io {
        tcp::resolver resolver;
        net::steady_timer openTimer;
        Stream ws;

        Io(net::io_context& io, ssl::context& context, bool useTls)
            : resolver(io), openTimer(io), ws(io, context, useTls) {}
    };

public:
    // `context` verifies peers for wss://; for ws:// it is only carried along.
    BeastSession(std::uint64_t id, std::shared_ptr<net::io_context> io, const WebSocketOptions& options,
                 Address address, std::shared_ptr<ssl::context> context)
        : Session(id, std::move(io), options), address_(std::move(address)), tls_(std::move(context)) {
        io_objects_.emplace(*io_, *tls_, address_.tls);
    }

    void ReleaseIo() override { io_objects_.reset(); }

private:
    std::shared_ptr<BeastSession> Self() { return std::static_pointer_cast<BeastSession>(shared_from_this()); }
    bool Connecting() const { return state_ == WebSocketState::Connecting && io_objects_; }

    void Start() override {
        auto& io = *io_objects_;
        io.openTimer.expires_after(options_.connectTimeout);
        io.openTimer.async_wait([self = Self()](beast::error_code ec) {
            if (!ec && self->Connecting()) self->Fail("Timed out while connecting");
        });
        io.resolver.async_resolve(address_.host, address_.port,
                                  [self = Self()](beast::error_code ec, tcp::resolver::results_type results) {
                                      self->OnResolve(ec, std::move(results));
                                  });
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        if (!Connecting()) return;
        if (ec) {
            Fail("Could not resolve the server: " + ec.message());
            return;
        }
        beast::get_lowest_layer(io_objects_->ws).async_connect(
            results, [self = Self()](beast::error_code ec2, const tcp::endpoint&) { self->OnConnect(ec2); });
    }

    void OnConnect(beast::error_code ec) {
        if (!Connecting()) return;
        if (ec) {
            Fail("Could not connect: " + ec.message());
            return;
        }
        if (address_.tls) {
            auto& tlsStream = io_objects_->ws.next_layer().next_layer();
            if (!IsIpLiteral(address_.host) &&
                !SSL_set_tlsext_host_name(tlsStream.native_handle(), address_.host.c_str())) {
                Fail("Could not set the TLS server name");
                return;
            }
            tlsStream.set_verify_mode(ssl::verify_peer);
            tlsStream.set_verify_callback(ssl::host_name_verification(address_.host));
            tlsStream.async_handshake(ssl::stream_base::client, [self = Self()](beast::error_code ec2) {
                if (!self->Connecting()) return;
                if (ec2) {
                    self->Fail("TLS handshake failed: " + ec2.message());
                    return;
                }
                self->Upgrade();
            });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        auto& ws = io_objects_->ws;
        SetHandshakeTimeout(options_.connectTimeout);
        ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& req) { req.erase(http::field::user_agent); }));
        ws.read_message_max(options_.maxMessageBytes);
        ws.async_handshake(upgradeResponse_, address_.hostHeader, address_.target,
                           [self = Self()](beast::error_code ec) { self->OnUpgrade(ec); });
    }

    void OnUpgrade(beast::error_code ec) {
        if (!Connecting()) return;
        if (ec == websocket::error::upgrade_declined) {
            Fail("The server declined the web socket (HTTP " + std::to_string(upgradeResponse_.result_int()) + ")");
            return;
        }
        if (ec) {
            Fail("The web socket handshake failed: " + ec.message());
            return;
        }
        io_objects_->openTimer.cancel();
        // From now on Beast's handshake bound applies to the closing handshake.
        SetHandshakeTimeout(options_.closeTimeout);
        Opened();
        DoRead();
    }

    // Idle connections are never timed out and no pings are sent of our own.
    void SetHandshakeTimeout(std::chrono::milliseconds bound) {
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = bound;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        io_objects_->ws.set_option(timeouts);
    }

    void DoRead() {
        io_objects_->ws.async_read(buffer_, [self = Self()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (state_ == WebSocketState::Closed || !io_objects_) return;
        if (ec == websocket::error::closed) {
            // The peer closed; Beast has answered its close frame.
            const auto code = static_cast<int>(io_objects_->ws.reason().code);
            Finish(code == 0 ? kWebSocketCloseNoStatus : code);
            return;
        }
        if (ec) {
            // Our own close is under way; its completion reports the close.
            if (state_ == WebSocketState::Closing) return;
            Fail("The connection was lost: " + ec.message());
            return;
        }
        if (state_ == WebSocketState::Open || state_ == WebSocketState::Closing) {
            Received(beast::buffers_to_string(buffer_.data()));
        }
        buffer_.consume(buffer_.size());
        DoRead();
    }

    void DoWrite() override {
        writing_ = true;
        auto& ws = io_objects_->ws;
        ws.text(true);
        ws.async_write(net::buffer(outbox_.front()), [self = Self()](beast::error_code ec, std::size_t) {
            self->OnWrite(ec);
        });
    }

    void OnWrite(beast::error_code ec) {
        writing_ = false;
        if (state_ == WebSocketState::Closed || !io_objects_) return;
        if (!outbox_.empty()) outbox_.pop_front();
        if (ec) {
            // A failed send is dropped; the read side reports the broken connection.
            outbox_.clear();
        }
        if (!outbox_.empty() && !ec) {
            DoWrite();
            return;
        }
        if (state_ == WebSocketState::Closing) StartClose();
    }

    void StartClose() override {
        io_objects_->ws.async_close(websocket::close_code::normal, [self = Self()](beast::error_code ec) {
            if (self->state_ == WebSocketState::Closed || !self->io_objects_) return;
            if (ec) {
                self->Finish(kWebSocketCloseAbnormal);  // no answer in time, or the link broke
                return;
            }
            const auto code = static_cast<int>(self->io_objects_->ws.reason().code);
            self->Finish(code == 0 ? kWebSocketCloseNoStatus : code);
        });
    }

    void CutTransport() override {
        if (!io_objects_) return;
        beast::error_code ignored;
        io_objects_->openTimer.cancel();
        io_objects_->resolver.cancel();
        auto& socket = beast::get_lowest_layer(io_objects_->ws).socket();
        if (socket.is_open()) {
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
        }
    }

    Address address_;
    std::shared_ptr<ssl::context> tls_;
    std::optional<Io> io_objects_;
    beast::flat_buffer buffer_;
    websocket::response_type upgradeResponse_;
};

// A socket whose address could not be read fails as soon as it connects.
class InvalidAddressSession final : public Session {
public:
    using Session::Session;
    void ReleaseIo() override {}

private:
    void Start() override { Fail("The web socket address is not valid"); }
    void DoWrite() override {}
    void StartClose() override {}
    void CutTransport() override {}
};

}  // namespace

struct WebSocketClient::Impl {
    WebSocketOptions options;
    std::shared_ptr<net::io_context> io = std::make_shared<net::io_context>();
    std::shared_ptr<ssl::context> tls;
    std::shared_ptr<ssl::context> plain;
    std::vector<std::weak_ptr<Session>> sessions;
    std::uint64_t nextId = 1;

    void Prune() {
        sessions.erase(std::remove_if(sessions.begin(), sessions.end(),
                                      [](const auto& weak) {
                                          auto s = weak.lock();
                                          return !s || s->Ended();
                                      }),
                       sessions.end());
    }

    void Restart() {
        if (io->stopped()) io->restart();
    }

    // Plain sockets carry an unused TLS layer; it needs a context, not a store.
    std::shared_ptr<ssl::context> PlainContext() {
        if (!plain) plain = std::make_shared<ssl::context>(ssl::context::tls_client);
        return plain;
    }

    std::shared_ptr<ssl::context> Tls() {
        if (!tls) {
            tls = std::make_shared<ssl::context>(ssl::context::tls_client);
            beast::error_code ec;
            if (options.caFile.empty()) {
                tls->set_default_verify_paths(ec);
                if (ec) Log::Warning("Web socket: the system's trusted certificates could not be loaded");
            } else {
                tls->load_verify_file(options.caFile, ec);
                if (ec) Log::Warning("Web socket: the configured trusted certificates could not be loaded");
            }
            tls->set_verify_mode(ssl::verify_peer);
        }
        return tls;
    }
};

WebSocketClient::WebSocketClient(WebSocketOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

WebSocketClient::~WebSocketClient() {
    auto& impl = *impl_;
    std::vector<std::shared_ptr<Session>> live;
    for (auto& weak : impl.sessions) {
        if (auto s = weak.lock()) live.push_back(std::move(s));
    }
    // A bounded chance for open sockets to close cleanly.
    for (auto& s : live) {
        if (s->State() == WebSocketState::Open) s->Close();
    }
    const auto deadline = Clock::now() + impl.options.closeTimeout;
    while (Clock::now() < deadline &&
           std::any_of(live.begin(), live.end(), [](const auto& s) { return s->State() == WebSocketState::Closing; })) {
        impl.Restart();
        impl.io->run_one_for(std::chrono::milliseconds(10));
    }
    // Cut the rest, let the aborted operations finish, then free the sockets
    // while the io_context still stands.
    for (auto& s : live) s->Abort();
    for (int i = 0; i < 100; ++i) {
        impl.Restart();
        if (impl.io->poll() == 0) break;
    }
    for (auto& s : live) s->ReleaseIo();
    impl.io->stop();
}

std::shared_ptr<WebSocket> WebSocketClient::Create(std::string url) {
    auto& impl = *impl_;
    const std::uint64_t id = impl.nextId++;
    std::shared_ptr<Session> session;
    if (auto address = ParseAddress(url)) {
        auto context = address->tls ? impl.Tls() : impl.PlainContext();
        session = std::make_shared<BeastSession>(id, impl.io, impl.options, std::move(*address), std::move(context));
    } else {
        session = std::make_shared<InvalidAddressSession>(id, impl.io, impl.options);
    }
    impl.Prune();
    impl.sessions.push_back(session);
    return std::make_shared<WebSocket>(id, std::move(session));
}

void WebSocketClient::Poll() {
    // A bound per frame, so that a flood of frames cannot stall one.
    constexpr int kMaxHandlersPerPoll = 1000;
    impl_->Restart();
    for (int i = 0; i < kMaxHandlersPerPoll && impl_->io->poll_one() > 0; ++i) {
    }
    impl_->Prune();
}

bool WebSocketClient::HasPendingIo() const {
    return std::any_of(impl_->sessions.begin(), impl_->sessions.end(), [](const auto& weak) {
        auto s = weak.lock();
        return s && s->Busy();
    });
}

void WebSocketClient::WaitForIo(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) return;
    impl_->Restart();
    impl_->io->run_one_for(timeout);
}

std::size_t WebSocketClient::LiveConnectionCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->sessions.begin(), impl_->sessions.end(), [](const auto& weak) {
        auto s = weak.lock();
        return s && !s->Ended();
    }));
}

}  // namespace gw
