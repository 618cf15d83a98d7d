// The only test-support file that includes Beast; it is slow to compile.
#include "tests/support/FakeGameServer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace gw::test {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A header that was sent twice stays as two entries, and names keep the spelling the client used.
HeaderList RecordHeaders(const http::request<http::string_body>& req) {
    HeaderList headers;
    for (const auto& field : req) {
        headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    return headers;
}

}  // namespace

// A header with an empty value gives the same result as a missing one; HasHeader tells the two
// apart.
std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        if (EqualsIgnoreCase(n, name)) return v;
    }
    return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& h : headers) names.push_back(h.first);
    return names;
}

FakeReply FakeReply::Json(int status, std::string body) {
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Assigning the whole list replaces the default Content-Type, so Location is the only scripted
// header of a redirect.
FakeReply FakeReply::Redirect(int status, std::string location) {
    FakeReply reply;
    reply.status = status;
    reply.headers = {{"Location", std::move(location)}};
    return reply;
}

FakeReply FakeReply::Dropped(std::chrono::milliseconds delay) {
    FakeReply reply;
    reply.kind = Kind::Drop;
    reply.delay = delay;
    return reply;
}

// Building on Json keeps the default Content-Type, which HttpSession::CutBody then writes out with
// the other headers.
FakeReply FakeReply::CutAfterStatus(int status, std::string body) {
    FakeReply reply = Json(status, std::move(body));
    reply.kind = Kind::CutBody;
    return reply;
}

FakeReply FakeReply::Never() {
    FakeReply reply;
    reply.kind = Kind::NeverAnswer;
    return reply;
}

class HttpSession;
class WsConnection;

// State shared by the test's threads and the one thread that runs io. Scripts and records are
// guarded by mutex; sockets, sessions and web-socket connections are touched only by the I/O
// thread once it runs, so calls from a test reach them through net::post.
struct FakeGameServer::Impl {
    // Declared first so that it goes last: the I/O objects below need it.
    net::io_context io;
    tcp::acceptor acceptor{io};
    net::steady_timer lifetimeTimer{io};
    std::thread thread;
    std::uint16_t port = 0;
    // Atomic because Stop sets it on the caller's thread while DoAccept reads it on the I/O
    // thread, without the mutex.
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // Guarded by mutex.
    struct RouteEntry {
        std::string method;
        std::string key;
        std::vector<FakeReply> replies;
        std::size_t next = 0;
        FakeGameServer::Responder responder;
    };
    std::vector<RouteEntry> routes;
    FakeReply defaultReply = FakeReply::Json(404, R"({"status":"error","message":"Not found"})");
    std::vector<RecordedRequest> requests;
    std::size_t closedConnections = 0;
    WsBehaviour wsBehaviour;
    std::vector<RecordedUpgrade> upgrades;
    struct WsRecord {
        std::vector<std::string> frames;
        bool ended = false;
        int clientCloseCode = 0;
    };
    std::vector<WsRecord> wsRecords;

    // I/O thread only.
    std::vector<std::weak_ptr<HttpSession>> sessions;
    std::vector<std::shared_ptr<WsConnection>> wsConnections;  // by upgrade index; null when declined
    std::vector<tcp::socket> silentSockets;                     // upgrades left unanswered

    void DoAccept();
    void CloseEverything();
    void Upgrade(tcp::socket stream, http::request<http::string_body> req);

    // Every change a waiting test may be looking for goes through here, so that the waiters wake
    // and check again. The mutex is not recursive: fn must not call Update or a locking method of
    // the server. The notification comes after the unlock, so a woken waiter need not block on the
    // mutex straight away.
    template <typename Fn>
    void Update(Fn&& fn) {
        {
            std::lock_guard lock(mutex);
            fn();
        }
        changed.notify_all();
    }

    // The predicate runs with the mutex held, so it may read the records directly. The result is
    // the predicate's last value: true at once if it already holds, false if it still fails when
    // the timeout runs out.
    template <typename Pred>
    bool WaitUntil(std::chrono::milliseconds timeout, Pred&& pred) const {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, pred);
    }

    // Call with the mutex held. The first pass compares the whole target, the second only the
    // path, and only with keys that have no query. With routes "/a?x=1" and "/a", a request for
    // "/a?x=1" takes the first and "/a?x=2" takes the second, whichever was added first.
    FakeReply NextReply(const RecordedRequest& r) {
        RouteEntry* match = nullptr;
        for (auto& route : routes) {
            if (route.method == r.method && route.key == r.target) {
                match = &route;
                break;
            }
        }
        if (match == nullptr) {
            for (auto& route : routes) {
                if (route.method == r.method && route.key.find('?') == std::string::npos && route.key == r.path) {
                    match = &route;
                    break;
                }
            }
        }
        if (match != nullptr && match->responder) return match->responder(r);
        if (match == nullptr || match->replies.empty()) return defaultReply;
        // With two replies, next goes 0, 1, 2 and then stays at 2, while i goes 0, 1, 1: the last
        // reply repeats and the index never passes the end.
        const std::size_t i = std::min(match->next, match->replies.size() - 1);
        if (match->next < match->replies.size()) ++match->next;
        return match->replies[i];
    }
};

// One HTTP connection, going round from DoRead to OnRead to Act and back while it is kept alive.
// The server holds only a weak pointer; the handler of the pending operation holds the shared one,
// so a session is destroyed once it has nothing left to wait for.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, FakeGameServer::Impl* server)
        : stream_(std::move(socket)), timer_(stream_.get_executor()), server_(server) {}

    void Start() { DoRead(); }
    // Errors are ignored because the client may have gone first. Cancelling the timer makes a
    // delayed reply's handler see an error, so it does not act on a closed socket.
    void Close() {
        beast::error_code ec;
        stream_.shutdown(tcp::socket::shutdown_both, ec);
        stream_.close(ec);
        timer_.cancel();
    }

private:
    void DoRead() {
        // A Beast parser reads a single message, so each request gets a new one. buffer_ is kept,
        // since it may already hold the first bytes of the next request.
        parser_.emplace();
        // Allows request bodies up to 64 MiB, or 67108864 bytes; a larger one ends the read with
        // an error and so the session.
        parser_->body_limit(64u * 1024u * 1024u);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) {
            Ended();
            return;
        }
        auto req = parser_->release();
        if (websocket::is_upgrade(req)) {
            // Set before the socket is moved away, so that an upgraded connection never adds to
            // closedConnections.
            ended_ = true;  // the connection now belongs to the web-socket side
            server_->Upgrade(std::move(stream_), std::move(req));
            return;
        }
        RecordedRequest record;
        record.method = std::string(req.method_string());
        record.target = std::string(req.target());
        // Without a '?' find gives npos and substr returns the whole target; "/a?x=1" gives "/a".
        record.path = record.target.substr(0, record.target.find('?'));
        record.headers = RecordHeaders(req);
        record.body = req.body();
        FakeReply reply;
        // The reply is chosen and the request recorded under one lock, so a test that sees the
        // request counted knows its reply was already picked. NextReply must come first, because
        // the push moves record away.
        server_->Update([&] {
            reply = server_->NextReply(record);
            server_->requests.push_back(std::move(record));
        });
        keepAlive_ = req.keep_alive();
        version_ = req.version();
        // No read is pending while the timer runs, so a client that leaves during the delay is not
        // noticed before the reply is acted on. The handler keeps its own copy of reply, as the
        // local one is gone by then.
        if (reply.delay.count() > 0) {
            timer_.expires_after(reply.delay);
            timer_.async_wait([self = shared_from_this(), reply](beast::error_code ec) {
                if (!ec) self->Act(reply);
            });
        } else {
            Act(reply);
        }
    }

    void Act(const FakeReply& reply) {
        switch (reply.kind) {
            case FakeReply::Kind::Drop:
                Close();
                Ended();
                return;
            case FakeReply::Kind::NeverAnswer:
                WaitForClientToLeave();
                return;
            case FakeReply::Kind::CutBody:
                CutBody(reply);
                return;
            case FakeReply::Kind::Reply:
                break;
        }
        // res_ is a member because async_write uses it until its handler runs. It is cleared so
        // that no header or body of the previous answer on this connection remains.
        res_ = {};
        res_.result(static_cast<unsigned>(reply.status));
        res_.version(version_);
        // insert adds a field even if the name is already there, so a script can send the same
        // header twice.
        for (const auto& [name, value] : reply.headers) res_.insert(name, value);
        res_.body() = reply.body;
        res_.keep_alive(keepAlive_);
        // Sets Content-Length from the body, so it must follow the body assignment; without the
        // length a client on a kept connection could not tell where the answer ends.
        res_.prepare_payload();
        http::async_write(stream_, res_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec || !self->keepAlive_) {
                self->Close();
                self->Ended();
                return;
            }
            self->DoRead();
        });
    }

    // Written by hand: the serializer would only ever send whole messages.
    void CutBody(const FakeReply& reply) {
        const auto status = static_cast<unsigned>(reply.status);
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " +
                           std::string(http::obsolete_reason(static_cast<http::status>(status))) + "\r\n";
        for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
        // At least one byte is announced that never comes, even for an empty body.
        head += "Content-Length: " + std::to_string(reply.body.size() + 1) + "\r\n\r\n";
        // For an 8-byte body the head announces 9 and 4 are sent; for an empty one it announces 1
        // and none is sent. raw_ is a member because the write reads from it after this method has
        // returned.
        raw_ = head + reply.body.substr(0, reply.body.size() / 2);
        net::async_write(stream_, net::buffer(raw_), [self = shared_from_this()](beast::error_code, std::size_t) {
            self->Close();
            self->Ended();
        });
    }

    // Keeps a read pending only to learn when the connection closes. Whatever the client still
    // sends is thrown away, and the loop stops at the first error.
    void WaitForClientToLeave() {
        stream_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                self->Ended();
            } else {
                self->WaitForClientToLeave();
            }
        });
    }

    // Counts a connection once, however many paths report its end.
    void Ended() {
        if (ended_) return;
        ended_ = true;
        server_->Update([&] { ++server_->closedConnections; });
    }

    // Must stay declared before timer_, whose initializer takes the executor from this socket.
    tcp::socket stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> res_;
    std::string raw_;
    net::steady_timer timer_;
    FakeGameServer::Impl* server_;
    char scratch_[512];
    bool keepAlive_ = true;
    unsigned version_ = 11;
    bool ended_ = false;
};

// One upgraded connection. Beast allows a single write at a time, so outgoing frames go through
// outbox_ and DoWrite sends them one by one, while DoRead records what the client sends. Its
// methods run on the I/O thread, so its flags need no lock.
class WsConnection : public std::enable_shared_from_this<WsConnection> {
public:
    WsConnection(tcp::socket stream, std::size_t index, FakeGameServer::Impl* server)
        : ws_(std::move(stream)), index_(index), server_(server) {}

    void Accept(http::request<http::string_body> req, WsBehaviour behaviour) {
        websocket::stream_base::timeout timeouts{};
        // Beast applies this limit to the closing handshake as well, so a client that never
        // answers a close frame holds the connection for about five seconds. With no idle timeout
        // and no pings, a silent connection otherwise stays open.
        timeouts.handshake_timeout = std::chrono::seconds(5);
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        req_ = std::move(req);
        ws_.async_accept(req_, [self = shared_from_this(), behaviour](beast::error_code ec) {
            if (ec) {
                // The upgrade was already recorded, so the failed handshake must mark its record
                // as ended for WaitForWsEnded to see it.
                self->MarkEnded(0);
                return;
            }
            self->open_ = true;
            switch (behaviour.kind) {
                case WsBehaviour::Kind::AcceptThenClose:
                    // The close goes behind frames queued before the accept completed. Enqueue
                    // starts the writer itself, as open_ is already set, and the check below the
                    // switch then finds writing_ true and does not start a second one.
                    self->Enqueue(Out{Out::Close, {}, behaviour.closeCode});
                    break;
                case WsBehaviour::Kind::AcceptThenDrop:
                    self->Drop();
                    return;
                case WsBehaviour::Kind::AcceptAndIgnore:
                    // Beast answers a close frame only while a read is in progress, so leaving out
                    // DoRead is what keeps the client's close unanswered.
                    return;
                default:
                    break;
            }
            // Frames the test queued while the upgrade answer was on its way.
            if (!self->writing_ && !self->outbox_.empty()) self->DoWrite();
            self->DoRead();
        });
    }

    void Enqueue(std::string text) { Enqueue(Out{Out::Text, std::move(text), 0}); }
    void Close(int code) { Enqueue(Out{Out::Close, {}, code}); }
    // Closes the TCP socket without a close frame and without waiting for outbox_, so frames still
    // queued are lost.
    void Drop() {
        beast::error_code ec;
        auto& socket = ws_.next_layer();
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
        MarkEnded(0);
    }

private:
    struct Out {
        enum Kind { Text, Close } kind;
        std::string text;
        int code;
    };

    // The client may see the upgrade answer before the accept completes here,
    // so frames queued before that wait for it.
    void Enqueue(Out out) {
        // Nothing may follow a close frame, so whatever is queued after a close is dropped without
        // a word, a second close included.
        if (ended_ || closing_) return;
        if (out.kind == Out::Close) closing_ = true;
        outbox_.push_back(std::move(out));
        if (open_ && !writing_) DoWrite();
    }

    // Sends the front of the queue; each text handler removes its frame and calls this again until
    // the queue is empty. writing_ stays true in between, which keeps Enqueue from starting a
    // second write.
    void DoWrite() {
        if (outbox_.empty()) {
            writing_ = false;
            return;
        }
        writing_ = true;
        // The buffer refers to the text inside the queue, so the frame is removed only when the
        // write has finished. push_back on a deque leaves references to its elements valid, so
        // Enqueue may add frames meanwhile.
        Out& out = outbox_.front();
        if (out.kind == Out::Text) {
            ws_.text(true);
            ws_.async_write(net::buffer(out.text), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                self->outbox_.pop_front();
                if (ec) {
                    self->writing_ = false;
                    return;
                }
                self->DoWrite();
            });
        } else {
            ws_.async_close(websocket::close_reason(static_cast<std::uint16_t>(out.code)),
                            [self = shared_from_this()](beast::error_code) {
                                self->outbox_.clear();
                                self->writing_ = false;
                                // async_close finishes after the client's close frame has arrived
                                // or the wait has failed, so only here can the client's code be
                                // known.
                                self->MarkEnded(self->ws_.reason().code);
                            });
        }
    }

    // Each whole message becomes one entry in frames. The pending read also lets Beast handle
    // pings and close frames.
    void DoRead() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                // Only error::closed means that a close handshake took place; after a cut
                // connection or another failure there is no client code to report, hence 0.
                self->MarkEnded(ec == websocket::error::closed ? self->ws_.reason().code : 0);
                return;
            }
            std::string text = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->server_->Update([&] { self->server_->wsRecords[self->index_].frames.push_back(std::move(text)); });
            self->DoRead();
        });
    }

    // Can run more than once for a connection, for instance from the pending read and from the
    // close handler. The first code other than 0 is kept, so a later call with 0 does not erase
    // it.
    void MarkEnded(int clientCode) {
        open_ = false;
        ended_ = true;
        server_->Update([&] {
            auto& record = server_->wsRecords[index_];
            if (clientCode != 0 && record.clientCloseCode == 0) record.clientCloseCode = clientCode;
            record.ended = true;
        });
    }

public:
    void CloseSocket() {
        beast::error_code ec;
        ws_.next_layer().close(ec);
    }

private:
    websocket::stream<tcp::socket> ws_;
    std::size_t index_;
    FakeGameServer::Impl* server_;
    http::request<http::string_body> req_;
    beast::flat_buffer buffer_;
    std::deque<Out> outbox_;
    bool writing_ = false;
    bool open_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

void FakeGameServer::Impl::DoAccept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        // Returning without calling DoAccept again ends the accept loop; closing the acceptor
        // leads here with an error.
        if (ec || stopping) return;
        auto session = std::make_shared<HttpSession>(std::move(socket), this);
        // Expired entries are removed on each accept, so the list does not grow with every
        // connection a long test has made.
        sessions.erase(std::remove_if(sessions.begin(), sessions.end(), [](const auto& w) { return w.expired(); }),
                       sessions.end());
        sessions.push_back(session);
        session->Start();
        DoAccept();
    });
}

// Records the upgrade, then acts on the behaviour copied under the same lock; a later
// SetWsBehaviour affects only upgrades that come after it. The index is the position in upgrades,
// wsRecords and wsConnections alike, so the three must grow together.
void FakeGameServer::Impl::Upgrade(tcp::socket stream, http::request<http::string_body> req) {
    WsBehaviour behaviour;
    std::size_t index = 0;
    Update([&] {
        behaviour = wsBehaviour;
        index = upgrades.size();
        upgrades.push_back(RecordedUpgrade{std::string(req.target()), RecordHeaders(req)});
        wsRecords.emplace_back();
    });
    if (wsConnections.size() <= index) wsConnections.resize(index + 1);

    // The slot in wsConnections stays null, so WsSend, WsClose and WsDrop do nothing for this
    // index. Its record is not marked as ended either. Keeping the socket in silentSockets is what
    // holds the connection open.
    if (behaviour.kind == WsBehaviour::Kind::NeverAnswer) {
        silentSockets.push_back(std::move(stream));
        return;
    }
    if (behaviour.kind == WsBehaviour::Kind::Decline) {
        // The write needs the socket and the response until it completes, so both live in one
        // shared object that its handler keeps.
        auto holder = std::make_shared<std::pair<tcp::socket, http::response<http::string_body>>>(
            std::move(stream), http::response<http::string_body>{});
        auto& res = holder->second;
        res.result(static_cast<unsigned>(behaviour.declineStatus));
        res.version(req.version());
        res.set(http::field::content_type, "application/json");
        res.body() = R"({"message":"declined"})";
        res.keep_alive(false);
        res.prepare_payload();
        http::async_write(holder->first, res, [this, holder, index](beast::error_code, std::size_t) {
            beast::error_code ignored;
            holder->first.shutdown(tcp::socket::shutdown_both, ignored);
            holder->first.close(ignored);
            Update([&] { wsRecords[index].ended = true; });
        });
        return;
    }
    auto connection = std::make_shared<WsConnection>(std::move(stream), index, this);
    wsConnections[index] = connection;
    connection->Accept(std::move(req), behaviour);
}

// Runs on the I/O thread, since it touches the sockets and lists that belong to it. A session that
// is already gone gives a null lock and is skipped.
void FakeGameServer::Impl::CloseEverything() {
    beast::error_code ec;
    acceptor.close(ec);
    lifetimeTimer.cancel();
    for (auto& weak : sessions) {
        if (auto session = weak.lock()) session->Close();
    }
    for (auto& connection : wsConnections) {
        if (connection) connection->CloseSocket();
    }
    for (auto& socket : silentSockets) socket.close(ec);
}

FakeGameServer::FakeGameServer(FakeGameServerOptions options) : impl_(std::make_shared<Impl>()) {
    auto& impl = *impl_;
    // Port 0 lets the system pick a free port, so several servers can run side by side; the real
    // number is read back after the bind.
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), 0);
    impl.acceptor.open(endpoint.protocol());
    impl.acceptor.set_option(net::socket_base::reuse_address(true));
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen();
    impl.port = impl.acceptor.local_endpoint().port();
    // The accept and the lifetime timer are set up before the thread starts, because io.run
    // returns at once when there is nothing to wait for.
    impl.DoAccept();
    impl.lifetimeTimer.expires_after(options.lifetime);
    impl.lifetimeTimer.async_wait([&impl](beast::error_code ec) {
        // A cancelled timer arrives here with an error: the server is already being closed.
        if (ec) return;
        impl.stopping = true;
        impl.CloseEverything();
        impl.io.stop();
    });
    impl.thread = std::thread([&impl] { impl.io.run(); });
}

FakeGameServer::~FakeGameServer() { Stop(); }

// May be called again: after the join the thread is no longer joinable and the call returns. If
// the lifetime ran out first, the thread has finished but still needs its join. Must not be called
// from a Responder, as the I/O thread cannot join itself. The records stay readable afterwards.
void FakeGameServer::Stop() {
    auto& impl = *impl_;
    if (!impl.thread.joinable()) return;
    impl.stopping = true;
    net::post(impl.io, [&impl] {
        impl.CloseEverything();
        impl.io.stop();
    });
    impl.thread.join();
    impl.wsConnections.clear();
    impl.silentSockets.clear();
}

// Needs no lock: port is set before the thread starts and does not change afterwards.
std::uint16_t FakeGameServer::Port() const { return impl_->port; }

std::string FakeGameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

std::string FakeGameServer::WsUrl(std::string_view target) const {
    return "ws://127.0.0.1:" + std::to_string(impl_->port) + std::string(target);
}

void FakeGameServer::Route(std::string method, std::string pathOrTarget, FakeReply reply) {
    Route(std::move(method), std::move(pathOrTarget), std::vector<FakeReply>{std::move(reply)});
}

// Scripting a pair again replaces its replies, starts from the first one and drops any responder,
// so routes holds one entry for each method and key.
void FakeGameServer::Route(std::string method, std::string pathOrTarget, std::vector<FakeReply> replies) {
    impl_->Update([&] {
        for (auto& route : impl_->routes) {
            if (route.method == method && route.key == pathOrTarget) {
                route.replies = std::move(replies);
                route.next = 0;
                route.responder = nullptr;
                return;
            }
        }
        impl_->routes.push_back({std::move(method), std::move(pathOrTarget), std::move(replies), 0, nullptr});
    });
}

void FakeGameServer::Route(std::string method, std::string pathOrTarget, Responder responder) {
    // The empty list creates the entry or clears its old script, so the loop below finds exactly
    // one match and moves responder once.
    Route(method, pathOrTarget, std::vector<FakeReply>{});
    impl_->Update([&] {
        for (auto& route : impl_->routes)
            if (route.method == method && route.key == pathOrTarget) route.responder = std::move(responder);
    });
}

void FakeGameServer::SetDefaultReply(FakeReply reply) {
    impl_->Update([&] { impl_->defaultReply = std::move(reply); });
}

std::vector<RecordedRequest> FakeGameServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

// Only the records are cleared; routes keep their place in their reply lists, and
// closedConnections keeps its count.
void FakeGameServer::ForgetRequests() {
    impl_->Update([&] { impl_->requests.clear(); });
}

std::size_t FakeGameServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

bool FakeGameServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    return impl_->WaitUntil(timeout, [&] { return impl_->requests.size() >= count; });
}

std::size_t FakeGameServer::ClosedConnectionCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->closedConnections;
}

bool FakeGameServer::WaitForClosedConnections(std::size_t count, std::chrono::milliseconds timeout) const {
    return impl_->WaitUntil(timeout, [&] { return impl_->closedConnections >= count; });
}

void FakeGameServer::SetWsBehaviour(WsBehaviour behaviour) {
    impl_->Update([&] { impl_->wsBehaviour = behaviour; });
}

std::vector<RecordedUpgrade> FakeGameServer::Upgrades() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->upgrades;
}

bool FakeGameServer::WaitForUpgrades(std::size_t count, std::chrono::milliseconds timeout) const {
    return impl_->WaitUntil(timeout, [&] { return impl_->upgrades.size() >= count; });
}

std::vector<std::string> FakeGameServer::WsFrames(std::size_t connection) const {
    std::lock_guard lock(impl_->mutex);
    // An index with no upgrade yet gives an empty list, the same as a connection that has sent
    // nothing.
    if (connection >= impl_->wsRecords.size()) return {};
    return impl_->wsRecords[connection].frames;
}

bool FakeGameServer::WaitForWsFrames(std::size_t connection, std::size_t count, std::chrono::milliseconds timeout) const {
    // The index is checked on each wake-up, so a test may start waiting before the connection
    // exists.
    return impl_->WaitUntil(timeout, [&] {
        return connection < impl_->wsRecords.size() && impl_->wsRecords[connection].frames.size() >= count;
    });
}

bool FakeGameServer::WaitForWsEnded(std::size_t connection, std::chrono::milliseconds timeout) const {
    return impl_->WaitUntil(timeout, [&] {
        return connection < impl_->wsRecords.size() && impl_->wsRecords[connection].ended;
    });
}

int FakeGameServer::WsClientCloseCode(std::size_t connection) const {
    std::lock_guard lock(impl_->mutex);
    if (connection >= impl_->wsRecords.size()) return 0;
    return impl_->wsRecords[connection].clientCloseCode;
}

// The index is looked up on the I/O thread, not here. Upgrade announces the record before it
// stores the connection, but a posted handler cannot run until Upgrade has returned, so sending
// right after WaitForUpgrades finds it.
void FakeGameServer::WsSend(std::size_t connection, std::string text) {
    auto* impl = impl_.get();
    net::post(impl->io, [impl, connection, text = std::move(text)]() mutable {
        if (connection < impl->wsConnections.size() && impl->wsConnections[connection]) {
            impl->wsConnections[connection]->Enqueue(std::move(text));
        }
    });
}

// Posted like WsSend, so a close requested after a send from the same thread is queued behind that
// text.
void FakeGameServer::WsClose(std::size_t connection, int code) {
    auto* impl = impl_.get();
    net::post(impl->io, [impl, connection, code] {
        if (connection < impl->wsConnections.size() && impl->wsConnections[connection]) {
            impl->wsConnections[connection]->Close(code);
        }
    });
}

// Takes its turn among the posted calls but does not wait for frames in the outbox: a text sent
// just before may never reach the client.
void FakeGameServer::WsDrop(std::size_t connection) {
    auto* impl = impl_.get();
    net::post(impl->io, [impl, connection] {
        if (connection < impl->wsConnections.size() && impl->wsConnections[connection]) {
            impl->wsConnections[connection]->Drop();
        }
    });
}

}  // namespace gw::test
