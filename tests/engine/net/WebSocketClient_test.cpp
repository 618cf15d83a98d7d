#include "engine/net/WebSocketClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/net/NetTestUtil.h"
#include "tests/support/FakeGameServer.h"

namespace gw {
namespace {

using namespace std::chrono_literals;
using gw::test::RefusingPort;
using test::FakeGameServer;
using test::PollFor;
using test::PollUntil;
using test::WsBehaviour;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

WebSocketOptions ShortOptions() {
    WebSocketOptions options;
    options.connectTimeout = 2000ms;
    options.closeTimeout = 300ms;
    return options;
}

// Records a socket's events as short texts ("open", "message:hi",
// "error:...", "close:1000") through its handlers.
struct EventLog {
    std::vector<std::string> lines;

    void Attach(WebSocket& ws) {
        ws.OnOpen([this] { lines.push_back("open"); });
        ws.OnError([this](const std::string& text) { lines.push_back("error:" + text); });
        ws.OnClose([this](int code) { lines.push_back("close:" + std::to_string(code)); });
        ws.OnMessage([this](const std::string& text) { lines.push_back("message:" + text); });
    }
    bool Closed() const { return !lines.empty() && lines.back().rfind("close:", 0) == 0; }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

class WebSocketClientTest : public ::testing::Test {
protected:
    WebSocketClientTest() { Log::SetConsoleEnabled(false); }

    // Runs frames, dispatching the socket's events, until `done` holds.
    bool Frames(WebSocket& ws, const std::function<bool()>& done) {
        return PollUntil(client_, [&] {
            ws.DispatchEvents();
            return done();
        });
    }

    std::shared_ptr<WebSocket> OpenSocket(EventLog& log, const std::string& target = "/ws") {
        auto ws = client_.Create(server_.WsUrl(target));
        log.Attach(*ws);
        ws->Connect();
        EXPECT_TRUE(Frames(*ws, [&] { return !log.lines.empty(); }));
        EXPECT_EQ(log.lines, std::vector<std::string>{"open"});
        return ws;
    }

    CapturingLogSink captured_;
    FakeGameServer server_;
    WebSocketClient client_{ShortOptions()};
};

TEST_F(WebSocketClientTest, OpensReceivesAndClosesInThatOrder) {
    const std::string target = "/ws?uid=u-1&accessToken=access-secret&refreshToken=refresh-secret";
    EventLog log;
    auto ws = OpenSocket(log, target);
    EXPECT_TRUE(ws->IsOpen());
    ASSERT_TRUE(server_.WaitForUpgrades(1, 2s));
    const auto upgrade = server_.Upgrades()[0];
    EXPECT_EQ(upgrade.target, target);
    std::vector<std::string> names;
    for (const auto& h : upgrade.headers) names.push_back(h.first);
    EXPECT_THAT(names, ElementsAre("Host", "Upgrade", "Connection", "Sec-WebSocket-Key", "Sec-WebSocket-Version"));

    server_.WsSend(0, R"({"data":{"type":"deposit"}})");
    // Received messages wait in the queue until the owner dispatches them.
    PollFor(client_, 100ms);
    EXPECT_EQ(log.lines.size(), 1u);
    ASSERT_TRUE(Frames(*ws, [&] { return log.lines.size() == 2; }));

    ws->Close();
    EXPECT_FALSE(ws->IsOpen());
    ASSERT_TRUE(Frames(*ws, [&] { return log.Closed(); }));
    EXPECT_THAT(log.lines, ElementsAre("open", R"(message:{"data":{"type":"deposit"}})", "close:1000"));
    EXPECT_EQ(ws->State(), WebSocketState::Closed);
    EXPECT_TRUE(server_.WaitForWsEnded(0, 2s));
    EXPECT_EQ(server_.WsClientCloseCode(0), 1000);
    EXPECT_FALSE(client_.HasPendingIo());
}

TEST_F(WebSocketClientTest, ServerSideEndingsGiveOneCloseLast) {
    struct Case {
        WsBehaviour behaviour;
        std::vector<std::string> expected;  // error lines compared by prefix
    };
    const Case cases[] = {
        {{WsBehaviour::Kind::AcceptThenClose, 403, 4001}, {"open", "close:4001"}},
        {{WsBehaviour::Kind::AcceptThenClose, 403, 1000}, {"open", "close:1000"}},
        {{WsBehaviour::Kind::AcceptThenDrop, 403, 1000}, {"open", "error:The connection was lost", "close:1006"}},
        {{WsBehaviour::Kind::Decline, 401, 1000},
         {"error:The server declined the web socket (HTTP 401)", "close:1006"}},
    };
    for (const auto& c : cases) {
        server_.SetWsBehaviour(c.behaviour);
        EventLog log;
        auto ws = client_.Create(server_.WsUrl("/ws?accessToken=access-secret"));
        log.Attach(*ws);
        ws->Connect();
        ASSERT_TRUE(Frames(*ws, [&] { return log.Closed(); }));
        // Nothing follows the close.
        PollFor(client_, 50ms);
        ws->DispatchEvents();
        ASSERT_EQ(log.lines.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_THAT(log.lines[i], StartsWith(c.expected[i]));
        EXPECT_FALSE(ws->IsOpen());
    }
}

TEST_F(WebSocketClientTest, ACloseFrameSentLaterByTheServerEndsTheSocket) {
    EventLog log;
    auto ws = OpenSocket(log);
    ASSERT_TRUE(server_.WaitForUpgrades(1, 2s));
    server_.WsSend(0, "one");
    server_.WsClose(0, 4002);
    ASSERT_TRUE(Frames(*ws, [&] { return log.Closed(); }));
    EXPECT_THAT(log.lines, ElementsAre("open", "message:one", "close:4002"));
    EXPECT_FALSE(ws->Send("too late"));
}


TEST_F(WebSocketClientTest, AFailedConnectGivesErrorThenCloseAndNamesNoAddress) {
    RefusingPort refusing;
    const std::string query = "?uid=u-1&accessToken=access-secret";
    const std::string urls[] = {
        "ws://127.0.0.1:" + std::to_string(refusing.Port()) + "/ws" + query,
        "wss://127.0.0.1:" + std::to_string(server_.Port()) + "/ws" + query,  // no TLS there
        "http://127.0.0.1/ws" + query,
        "ws://127.0.0.1:99999/ws" + query,
        "ws://user@127.0.0.1/ws" + query,
        "ws://127.0.0.1/ws" + query + " blank",
    };
    for (const auto& url : urls) {
        EventLog log;
        auto ws = client_.Create(url);
        log.Attach(*ws);
        ws->Connect();
        ASSERT_TRUE(Frames(*ws, [&] { return log.Closed(); })) << log.lines.size();
        ASSERT_EQ(log.lines.size(), 2u);
        EXPECT_THAT(log.lines[0], StartsWith("error:"));
        EXPECT_EQ(log.lines[1], "close:1006");
        for (const char* secret : {"127.0.0.1", "access-secret", "u-1", "/ws"}) {
            EXPECT_THAT(log.lines[0], ::testing::Not(HasSubstr(secret)));
        }
    }
}

TEST_F(WebSocketClientTest, ClosingWhileConnectingOrBeforeConnectingStillEndsWithOneClose) {
    EventLog connecting;
    auto ws = client_.Create(server_.WsUrl("/ws"));
    connecting.Attach(*ws);
    ws->Connect();
    ws->Close();
    ASSERT_TRUE(Frames(*ws, [&] { return connecting.Closed(); }));
    ASSERT_EQ(connecting.lines.size(), 2u);
    EXPECT_THAT(connecting.lines[0], StartsWith("error:"));

    EventLog idle;
    auto never = client_.Create(server_.WsUrl("/ws"));
    idle.Attach(*never);
    never->Close();
    never->Connect();  // a closed socket does not come back
    ASSERT_TRUE(Frames(*never, [&] { return idle.Closed(); }));
    EXPECT_THAT(idle.lines, ElementsAre("close:1006"));
}

TEST_F(WebSocketClientTest, AnUnansweredUpgradeEndsByTheConnectTimeOut) {
    server_.SetWsBehaviour({WsBehaviour::Kind::NeverAnswer, 403, 1000});
    WebSocketOptions options = ShortOptions();
    options.connectTimeout = 300ms;
    WebSocketClient client(options);
    EventLog log;
    auto ws = client.Create(server_.WsUrl("/ws"));
    log.Attach(*ws);
    ws->Connect();
    ASSERT_TRUE(PollUntil(
        client,
        [&] {
            ws->DispatchEvents();
            return log.Closed();
        },
        3s));
    EXPECT_THAT(log.lines, ElementsAre("error:Timed out while connecting", "close:1006"));
    EXPECT_EQ(server_.Upgrades().size(), 1u);
}

TEST_F(WebSocketClientTest, AnUnansweredCloseEndsWithinTheCloseTimeOut) {
    server_.SetWsBehaviour({WsBehaviour::Kind::AcceptAndIgnore, 403, 1000});
    EventLog log;
    auto ws = OpenSocket(log);
    ws->Close();
    EXPECT_TRUE(client_.HasPendingIo());
    ASSERT_TRUE(PollUntil(
        client_,
        [&] {
            ws->DispatchEvents();
            return log.Closed();
        },
        2s));
    EXPECT_THAT(log.lines, ElementsAre("open", "close:1006"));
}

TEST_F(WebSocketClientTest, EventsOfAReplacedSocketCanBeToldApartAndIgnored) {
    // An owner in the manner of the live channel: one current socket, every
    // event tagged, those of any other socket ignored.
    std::shared_ptr<WebSocket> current;
    std::vector<std::shared_ptr<WebSocket>> all;
    std::vector<std::string> handled;
    auto connect = [&](const std::string& target) {
        if (current) current->Close();
        current = client_.Create(server_.WsUrl(target));
        current->Connect();
        all.push_back(current);
    };
    auto frame = [&] {
        for (auto& ws : all) {
            for (const auto& event : ws->TakeEvents()) {
                if (event.socketId != current->Id()) continue;
                handled.push_back(std::string(WebSocketEventTypeName(event.type)) + ":" + event.text);
            }
        }
    };

    connect("/old");
    ASSERT_TRUE(PollUntil(client_, [&] { return current->IsOpen(); }));
    frame();
    ASSERT_TRUE(server_.WaitForUpgrades(1, 2s));
    const std::uint64_t oldId = current->Id();
    server_.WsSend(0, "for the old socket");
    PollFor(client_, 100ms);

    connect("/new");  // the old socket is closed; its queued message is ignored
    EXPECT_NE(current->Id(), oldId);
    ASSERT_TRUE(PollUntil(client_, [&] { return current->IsOpen() && !all[0]->IsOpen() && !client_.HasPendingIo(); }));
    ASSERT_TRUE(server_.WaitForUpgrades(2, 2s));
    server_.WsSend(1, "for the new socket");
    ASSERT_TRUE(PollUntil(client_, [&] {
        frame();
        return handled.size() == 3;
    }));
    // The old socket's open was handled while it was current; its message and
    // close, which came after it was replaced, were not.
    EXPECT_THAT(handled, ElementsAre("open:", "open:", "message:for the new socket"));
    EXPECT_EQ(all[0]->State(), WebSocketState::Closed);
    EXPECT_EQ(server_.WsClientCloseCode(0), 1000);
}

TEST_F(WebSocketClientTest, ReleasingASocketClosesItAndDropsItsEvents) {
    EventLog log;
    auto ws = OpenSocket(log);
    ASSERT_TRUE(server_.WaitForUpgrades(1, 2s));
    EXPECT_EQ(client_.LiveConnectionCount(), 1u);
    ws.reset();
    ASSERT_TRUE(PollUntil(client_, [&] { return client_.LiveConnectionCount() == 0; }));
    EXPECT_TRUE(server_.WaitForWsEnded(0, 2s));
    EXPECT_EQ(server_.WsClientCloseCode(0), 1000);
    EXPECT_EQ(log.lines, std::vector<std::string>{"open"});
}

TEST_F(WebSocketClientTest, SendsInOneFrameAllArriveInOrderAndSendsWhileNotOpenAreSkipped) {
    EventLog log;
    auto ws = client_.Create(server_.WsUrl("/ws"));
    log.Attach(*ws);
    EXPECT_FALSE(ws->Send("before connect"));
    ws->Connect();
    EXPECT_FALSE(ws->Send("while connecting"));
    ASSERT_TRUE(Frames(*ws, [&] { return ws->IsOpen(); }));

    EXPECT_TRUE(ws->Send(R"({"request":"get-pending-data"})"));
    EXPECT_TRUE(ws->Send(R"({"request":"pending-data-received"})"));
    EXPECT_TRUE(ws->Send("third, then close"));
    ws->Close();
    EXPECT_FALSE(ws->Send("after close"));
    ASSERT_TRUE(Frames(*ws, [&] { return log.Closed(); }));
    ASSERT_TRUE(server_.WaitForWsEnded(0, 2s));
    EXPECT_THAT(server_.WsFrames(0), ElementsAre(R"({"request":"get-pending-data"})",
                                                  R"({"request":"pending-data-received"})", "third, then close"));
}

TEST_F(WebSocketClientTest, AHandlerMayDestroyItsSocketMidDispatch) {
    EventLog log;
    auto ws = OpenSocket(log);
    ASSERT_TRUE(server_.WaitForUpgrades(1, 2s));
    server_.WsSend(0, "first");
    server_.WsSend(0, "second");
    ASSERT_TRUE(PollUntil(client_, [&] { return ws->QueuedEventCount() == 2; }));
    int seen = 0;
    ws->OnMessage([&](const std::string&) {
        ++seen;
        ws.reset();
    });
    ASSERT_TRUE(PollUntil(client_, [&] {
        if (ws) ws->DispatchEvents();
        return !ws;
    }));
    EXPECT_EQ(seen, 1);
}

TEST_F(WebSocketClientTest, TheClientClosesOpenSocketsWhenItGoes) {
    std::shared_ptr<WebSocket> ws;
    EventLog log;
    {
        WebSocketClient client(ShortOptions());
        ws = client.Create(server_.WsUrl("/ws"));
        log.Attach(*ws);
        ws->Connect();
        ASSERT_TRUE(PollUntil(client, [&] { return ws->IsOpen(); }));
    }
    EXPECT_TRUE(server_.WaitForWsEnded(0, 2s));
    EXPECT_EQ(server_.WsClientCloseCode(0), 1000);
    ws->DispatchEvents();
    EXPECT_THAT(log.lines, ElementsAre("open", "close:1000"));
    EXPECT_FALSE(ws->Send("after the client"));
}

TEST_F(WebSocketClientTest, NothingSecretReachesTheLog) {
    EventLog log;
    auto ws = OpenSocket(log, "/ws?uid=uid-secret&accessToken=access-secret&refreshToken=refresh-secret");
    ASSERT_TRUE(server_.WaitForUpgrades(1, 2s));
    ws->Send("frame-secret");
    server_.WsDrop(0);
    ASSERT_TRUE(Frames(*ws, [&] { return log.Closed(); }));
    const std::string all = captured_.AllText();
    for (const char* secret : {"uid-secret", "access-secret", "refresh-secret", "frame-secret", "127.0.0.1"}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
        for (const auto& line : log.lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace gw
