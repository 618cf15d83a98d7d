#pragma once
// A stand-in game server for tests: HTTP and web socket on one ephemeral port
// of 127.0.0.1, served from its own thread. Replies are scripted by method and
// path; every request and upgrade is recorded exactly as it arrived. Each wait
// is bounded, and the server stops in its destructor (or by itself after its
// lifetime runs out, so a stuck test cannot keep it up).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw::test {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string target;  // the request target as sent, query included
    std::string path;    // the target without its query
    HeaderList headers;  // names and values in arrival order
    std::string body;

    // First value of a header (names compared without letter case); "" if none.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    std::vector<std::string> HeaderNames() const;
};

struct FakeReply {
    enum class Kind {
        Reply,        // status, headers and body after the delay
        Drop,         // close the connection after the delay, no reply
        NeverAnswer,  // keep the connection open and say nothing
        CutBody,      // status line and headers announcing the whole body, half of it, then close
    };
    Kind kind = Kind::Reply;
    int status = 200;
    std::string body;
    HeaderList headers{{"Content-Type", "application/json"}};
    std::chrono::milliseconds delay{0};

    static FakeReply Json(int status, std::string body);
    static FakeReply Redirect(int status, std::string location);
    static FakeReply Dropped(std::chrono::milliseconds delay = {});
    static FakeReply Never();
    // A transport failure after a status is known: the client sees `status`
    // and its headers, then the connection ends before the body is complete.
    static FakeReply CutAfterStatus(int status, std::string body);
};

// A success reply carrying `data` (a JSON text), as the game server answers.
inline FakeReply Data(const std::string& data) {
    return FakeReply::Json(200, R"({"status":"success","message":"","data":)" + data + "}");
}

struct WsBehaviour {
    enum class Kind {
        Accept,           // complete the upgrade and stay open
        Decline,          // answer the upgrade with an HTTP status
        AcceptThenClose,  // complete it, then send a close frame with closeCode
        AcceptThenDrop,   // complete it, then cut the TCP connection
        AcceptAndIgnore,  // complete it, then read nothing (a close frame goes unanswered)
        NeverAnswer,      // read the upgrade request and say nothing
    };
    Kind kind = Kind::Accept;
    int declineStatus = 403;
    int closeCode = 1000;
};

struct RecordedUpgrade {
    std::string target;
    HeaderList headers;
};

struct FakeGameServerOptions {
    // The server shuts itself down after this long whatever the test does.
    std::chrono::milliseconds lifetime{60000};
};

class FakeGameServer {
public:
    explicit FakeGameServer(FakeGameServerOptions options = {});
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    std::uint16_t Port() const;
    // "http://127.0.0.1:PORT/"
    std::string BaseUrl() const;
    // "ws://127.0.0.1:PORT" followed by target (which should start with '/').
    std::string WsUrl(std::string_view target) const;

    // Scripts the replies to `method` at `pathOrTarget`: a raw target with a
    // query matches exactly, one without matches any query. Several replies
    // are handed out in turn and the last one repeats.
    void Route(std::string method, std::string pathOrTarget, FakeReply reply);
    void Route(std::string method, std::string pathOrTarget, std::vector<FakeReply> replies);
    // A reply made for each request (a provider's redirect that carries the
    // request's own `state`). Runs on the server's thread, under its lock:
    // it must not call the server.
    using Responder = std::function<FakeReply(const RecordedRequest& request)>;
    void Route(std::string method, std::string pathOrTarget, Responder responder);
    // For requests that match no route; by default 404 with a JSON message.
    void SetDefaultReply(FakeReply reply);

    std::vector<RecordedRequest> Requests() const;
    // Drops the requests recorded so far (a long run's memory stays flat);
    // counts start again from zero.
    void ForgetRequests();
    std::size_t RequestCount() const;
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    // HTTP connections that the client (or the server) has closed so far.
    std::size_t ClosedConnectionCount() const;
    bool WaitForClosedConnections(std::size_t count, std::chrono::milliseconds timeout) const;

    // Web socket: the behaviour for the upgrades that follow.
    void SetWsBehaviour(WsBehaviour behaviour);
    // Every upgrade request, in order; its position is the connection's index.
    std::vector<RecordedUpgrade> Upgrades() const;
    bool WaitForUpgrades(std::size_t count, std::chrono::milliseconds timeout) const;
    // Text frames the client sent on a connection, in order.
    std::vector<std::string> WsFrames(std::size_t connection) const;
    bool WaitForWsFrames(std::size_t connection, std::size_t count, std::chrono::milliseconds timeout) const;
    // Whether a connection has ended (closed by either side or dropped).
    bool WaitForWsEnded(std::size_t connection, std::chrono::milliseconds timeout) const;
    // The close code the client sent, or 0 when it sent none (yet).
    int WsClientCloseCode(std::size_t connection) const;
    // Act on an accepted connection; queued behind frames already being sent.
    void WsSend(std::size_t connection, std::string text);
    void WsClose(std::size_t connection, int code);
    void WsDrop(std::size_t connection);

    void Stop();

    // Defined in the source file; public only so its session classes can name it.
    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace gw::test
