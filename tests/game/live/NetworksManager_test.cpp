// The deposit live channel against the fake game server's web socket: the
// socket of a signed-in player, deposit notices and their acknowledgement,
// the pending-data request, the reconnection cycle on the test clock, and the
// socket's end with its session, on quit and by DestroyObj.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/net/WebSocket.h"
#include "engine/scene/SceneRegistry.h"
#include "game/account/UIUserManager.h"
#include "game/auth/AuthManager.h"
#include "game/live/NetworksManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/RealTime.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using namespace std::chrono_literals;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;
using gw::test::WsBehaviour;

namespace {

// The balance of 100 is where the balance checks start from, and the uid comes back in the query
// of the socket.
constexpr const char* kRecord = R"({"gameId":"4711","uid":"u-1","username":"Pumper","currentBalance":100})";
// Joins three sources: the uid from the user record, the access token from the first refresh
// reply, and the refresh token from the stored preference.
constexpr const char* kFirstTarget = "/ws?uid=u-1&accessToken=access-1&refreshToken=refresh-1";
constexpr const char* kAck = R"({"request":"pending-data-received"})";
constexpr const char* kAskPending = R"({"request":"get-pending-data"})";
constexpr const char* kReconnect = R"({"data":{"type":"reconnect-ws"}})";

// The reply carries a new access token and no refresh token, which is why the sockets opened after
// a refresh still send refresh-1.
FakeReply Refreshed(const std::string& access) {
    return FakeReply::Json(200, R"({"status":"success","data":{"accessToken":")" + access + R"("}})");
}

// Both values are pasted in as raw JSON, so the caller also picks their type: 125.5 gives a
// number, a text with its own quotes gives a string, and null gives a JSON null.
std::string Deposit(const std::string& amount, const std::string& balance) {
    return R"({"data":{"type":"deposit","amount":)" + amount + R"(,"currentBalance":)" + balance + "}}";
}

// Each test starts with one open socket, a balance of 100 and one token refresh already made, and
// the totals in the tests include these. Connections are numbered from 0 in the order they were
// made, so the socket of SetUp is connection 0 and the next one is connection 1.
class LiveChannelTest : public ::testing::Test {
protected:
    // Options has to be static because it is called from this initializer, before the fixture is
    // fully constructed.
    SessionTestBed bed{Options()};

    static SessionTestBedOptions Options() {
        SessionTestBedOptions options;
        options.prefs = {{"auth-token", "refresh-1"}};
        return options;
    }

    // Signed in from the stored token; the socket opens at the end of the
    // user-record load, while the login scene is still up.
    void SetUp() override {
        // Both answers must be in place before the first frames run: the stored token makes the
        // start-up check ask for them without any input from the test.
        bed.server.Route("POST", "/auth/refresh", Refreshed("access-1"));
        bed.server.Route("GET", "/users/v5", FakeReply::Json(200, gw::test::UserRecordReply(kRecord)));
        // A fatal failure here makes GoogleTest skip the test body, so the tests may use channel()
        // directly and count on exactly one connection.
        ASSERT_TRUE(RunUntilOpen());
        ASSERT_EQ(bed.ConnectCount(), 1u);
    }

    NetworksManager* channel() const { return bed.channel(); }
    DatabaseManager* session() const { return bed.session(); }
    // Checks each pointer in turn, because this is polled while the channel may not exist yet and
    // while it may hold no socket.
    bool Open() const { return channel() && channel()->ws && channel()->ws->IsOpen(); }
    bool RunUntilOpen() { return bed.driver->RunUntil([&] { return Open(); }, 5); }
    // A running total that includes the refresh made in SetUp, so the first refresh of a
    // reconnection brings it to 2.
    size_t Refreshes() const { return bed.RequestsTo("/auth/refresh").size(); }
    // Engine time, which moves only as the driver runs frames. The waits of the reconnection cycle
    // are measured against it.
    double Now() { return bed.driver->engine().timeState().realtimeSinceStartup; }

    // Counts log entries, not occurrences: the comparison yields a bool, so an entry that holds
    // the fragment twice still adds one.
    size_t Logged(const std::string& fragment) const {
        size_t n = 0;
        for (const auto& entry : bed.log.Entries()) n += entry.text.find(fragment) != std::string::npos;
        return n;
    }
    // What the server does by itself arrives in real time: frames, each after
    // a millisecond, until it has reached the channel.
    bool RunUntilSeen(const std::function<bool()>& condition) {
        return gw::test::RunUntilInRealTime(*bed.driver, condition, 5);
    }
    // Sends a frame on a connection and runs until the channel has read it.
    bool Deliver(size_t connection, const std::string& frame) {
        // The count is taken before the frame is sent, so a frame whose text was sent before is
        // still noticed as a new one. The wait ends when the channel has logged the frame; an
        // answer may still be on its way, and tests that expect one wait for it separately.
        const size_t read = Logged("OnMessage! ");
        bed.server.WsSend(connection, frame);
        return RunUntilSeen([&] { return Logged("OnMessage! ") > read; });
    }
    std::vector<std::string> Sent(size_t connection) const { return bed.server.WsFrames(connection); }
    // The client's frames go out in its frames.
    bool RunUntilSent(size_t connection, size_t count) {
        // Reaching the count does not show that nothing more follows. Tests that need an exact
        // number run a few more frames and then compare the full list.
        return RunUntilSeen([&] { return Sent(connection).size() >= count; });
    }
    // The acknowledgements among them (once the map is up, its account panel
    // asks for pending deposits on the same socket).
    size_t Acks(size_t connection) const {
        const auto frames = Sent(connection);
        // Compares whole frames, so a request for pending data is not counted. The cast is there
        // because std::count returns a signed type.
        return static_cast<size_t>(std::count(frames.begin(), frames.end(), kAck));
    }
    bool RunUntilAcks(size_t connection, size_t count) {
        return RunUntilSeen([&] { return Acks(connection) >= count; });
    }
};

TEST_F(LiveChannelTest, TheSocketOpensAtTheEndOfTheUserRecordLoadWithTheTokensInItsQueryAndNothingElse) {
    // Connection 0, the one SetUp opened. The header names are then compared as an ordered list,
    // so an added, missing or moved header fails the test.
    const auto upgrade = bed.server.Upgrades().at(0);
    EXPECT_EQ(upgrade.target, kFirstTarget);
    std::vector<std::string> names;
    for (const auto& [name, value] : upgrade.headers) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Host", "Upgrade", "Connection", "Sec-WebSocket-Key",
                                               "Sec-WebSocket-Version"}))
        << "no other header, no subprotocol";
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "LoginMenu");
    EXPECT_EQ(channel()->database.Get(), session());
    EXPECT_EQ(Logged("Connection open!"), 1u);
    // The flag is off after an ordinary sign-in; the test of a lost connection sees it turn on
    // with the loss and off again when the new socket opens.
    EXPECT_FALSE(channel()->autoReconnect);

    // The inserted values are percent-encoded; the configured base is kept as written.
    channel()->ConnectServer(bed.WsBase(), "u 1&x", "a+b", "r/=?");
    ASSERT_TRUE(RunUntilOpen());
    // A bare & in the uid would start another query parameter, and a bare + is commonly read as a
    // space. So "u 1&x" must arrive as u%201%26x and "a+b" as a%2Bb.
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=u%201%26x&accessToken=a%2Bb&refreshToken=r%2F%3D%3F");

    // Searched after both connections, so that the socket opened by the sign-in and the one opened
    // by the direct call are covered. Looking for the parameter name as well catches a logged
    // query whatever tokens it holds.
    const std::string log = bed.log.AllText();
    for (const std::string& secret : {bed.WsBase(), std::string("ws://"), std::string("access-1"),
                                     std::string("refresh-1"), std::string("accessToken")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " was logged";
    EXPECT_EQ(Sent(0), std::vector<std::string>{}) << "no handshake, ping or subscription of our own";
}

TEST_F(LiveChannelTest, ADepositNoticeIsAcknowledgedOnceAndSetsTheShopBalance) {
    ASSERT_EQ(session()->balanceUSDC, 100);
    ASSERT_TRUE(Deliver(0, Deposit("25", "125.5")));
    // Checked before waiting for the acknowledgement: the balance is already stored by the time
    // the channel has logged the notice.
    EXPECT_EQ(session()->balanceUSDC, 125.5) << "stored without an account panel too";
    ASSERT_TRUE(RunUntilAcks(0, 1));
    // Gives a second acknowledgement the chance to go out before the exact count is taken.
    bed.driver->Frames(5);
    EXPECT_EQ(Acks(0), 1u);
    EXPECT_EQ(Logged(std::string("OnMessage! ") + Deposit("25", "125.5")), 1u);
    EXPECT_EQ(Logged(kAck), 1u) << "the request is logged through the facade";
}

TEST_F(LiveChannelTest, ANoticeWithoutANumberUnderCurrentBalanceIsAcknowledgedAndLeavesTheBalance) {
    // A quoted number, a null, a boolean and a missing field. Each is still a deposit notice and
    // must be acknowledged, but a lenient reading of "130" or true would move the balance away
    // from 100.
    const std::string notices[] = {
        Deposit("25", R"("130")"),
        Deposit("25", "null"),
        Deposit("25", "true"),
        R"({"data":{"type":"deposit","amount":25}})",
    };
    for (const auto& notice : notices) {
        SCOPED_TRACE(notice);
        // Taken anew for each notice, so every round waits for one acknowledgement more than the
        // rounds before it: 1, then 2, and so on.
        const size_t acks = Acks(0);
        ASSERT_TRUE(Deliver(0, notice));
        EXPECT_EQ(session()->balanceUSDC, 100);
        EXPECT_TRUE(RunUntilAcks(0, acks + 1));
    }
    bed.driver->Frames(5);
    // The total equals the number of notices, so none of them was acknowledged twice.
    EXPECT_EQ(Acks(0), std::size(notices));
}

TEST_F(LiveChannelTest, FramesThatAreNoNoticeAreLoggedEscapedAndChangeNothing) {
    // Near misses of a notice: other letter case, the fields one level too high, data that is a
    // text, a type that is a number or unknown, an array around the object, a missing closing
    // brace, bare text, an empty frame and a control character.
    const std::string frames[] = {
        R"({"data":{"type":"Deposit","amount":25,"currentBalance":130}})",
        R"({"data":{"type":"RECONNECT-WS"}})",
        R"({"type":"deposit","amount":25,"currentBalance":130})",
        R"({"data":"deposit"})",
        R"({"data":{"type":7,"currentBalance":130}})",
        R"({"data":{"type":"withdrawal","currentBalance":130}})",
        R"([{"data":{"type":"deposit","currentBalance":130}}])",
        R"({"data":{"type":"deposit","currentBalance":130})",
        "deposit",
        "",
        "bad\x1b[2J",
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame);
        // Works for the empty frame too, because the channel still logs its prefix for it.
        ASSERT_TRUE(Deliver(0, frame));
    }
    // The escape character is logged as four visible characters, a backslash followed by x1b, so a
    // terminal showing the log prints it and does not obey it.
    EXPECT_TRUE(bed.log.Contains("OnMessage! bad\\x1b[2J")) << "the server's text cannot drive the terminal";
    // A good notice last: whatever the frames above had sent would come before its acknowledgement.
    ASSERT_TRUE(Deliver(0, Deposit("1", "101")));
    ASSERT_TRUE(RunUntilAcks(0, 1));
    bed.driver->Frames(5);
    EXPECT_EQ(Acks(0), 1u);
    // The acknowledgement is also the last frame sent, so nothing followed it during the extra
    // frames.
    EXPECT_EQ(Sent(0).back(), kAck);
    EXPECT_EQ(session()->balanceUSDC, 101);
    EXPECT_FALSE(channel()->Reconnecting());
    EXPECT_TRUE(Open());
}

TEST_F(LiveChannelTest, ThePendingDataRequestIsSentOnlyWhileTheSocketIsOpen) {
    channel()->GetPendingDeposite();
    ASSERT_TRUE(RunUntilSent(0, 1));
    EXPECT_EQ(Sent(0), std::vector<std::string>{kAskPending});

    // Connecting: nothing is sent, and nothing is queued for later.
    channel()->ConnectServer(bed.WsBase(), "u-1", "access-1", "refresh-1");
    // Both requests are made while the replacement socket is still connecting, one for each kind
    // of frame the channel sends.
    channel()->GetPendingDeposite();
    channel()->PendingDepositeReceived();
    ASSERT_TRUE(RunUntilOpen());
    bed.driver->Frames(5);
    // A queued request would have gone out once the socket opened, and would be in this list after
    // the five frames.
    EXPECT_EQ(Sent(1), std::vector<std::string>{});
    // The one entry belongs to the request on the open socket; the dropped one leaves no trace in
    // the log.
    EXPECT_EQ(Logged(kAskPending), 1u);
}

TEST_F(LiveChannelTest, ALostConnectionIsRefreshedAfterFiveSecondsAndReopenedWithTheNewTokenOnce) {
    // A token unlike the first, so that the target of the reopened socket shows which of the two
    // was used.
    bed.server.Route("POST", "/auth/refresh", Refreshed("access-2"));
    bed.server.WsDrop(0);
    // Waits in real time because the loss is the server's doing and reaches the client at no fixed
    // frame.
    ASSERT_TRUE(RunUntilSeen([&] { return channel()->Reconnecting(); }));
    EXPECT_TRUE(channel()->autoReconnect);
    EXPECT_EQ(Logged("Error! "), 1u);
    EXPECT_EQ(Logged("Connection closed!"), 1u);

    // The two waits bracket the delay: no refresh after 4.9 s, then one within the next 0.3 s.
    bed.driver->Advance(4.9);
    EXPECT_EQ(Refreshes(), 1u) << "not before 5 s";
    ASSERT_TRUE(bed.RunUntilRequests("/auth/refresh", 2, 0.3));
    ASSERT_TRUE(bed.driver->RunUntil([&] { return Open(); }, 1));
    EXPECT_EQ(bed.ConnectCount(), 2u);
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=u-1&accessToken=access-2&refreshToken=refresh-1");
    // The flag goes off as soon as the socket is open, while the cycle itself still has its long
    // wait to finish.
    EXPECT_FALSE(channel()->autoReconnect);

    // Open again: the cycle ends after its 60 s, and nothing more follows.
    bed.driver->Advance(61);
    EXPECT_FALSE(channel()->Reconnecting());
    // Longer than a full round of 5 s and 60 s, so a cycle that had started over would show up as
    // a third refresh.
    bed.driver->Advance(70);
    EXPECT_EQ(Refreshes(), 2u);
    EXPECT_EQ(bed.ConnectCount(), 2u);
    ASSERT_TRUE(Deliver(1, Deposit("5", "105")));
    EXPECT_EQ(session()->balanceUSDC, 105) << "notices arrive on the new socket";

    const std::string log = bed.log.AllText();
    for (const std::string& secret : {bed.WsBase(), std::string("access-2"), std::string("refresh-1")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " was logged";
}

TEST_F(LiveChannelTest, WhileTheServerDeclinesTheSocketTheCycleTriesAboutEvery65SecondsWithoutOverlapping) {
    bed.server.Route("POST", "/auth/refresh", Refreshed("access-2"));
    // Set before the drop, so that each attempt to reconnect is answered with 503 and the cycle
    // has to go round again.
    bed.server.SetWsBehaviour(WsBehaviour{WsBehaviour::Kind::Decline, 503});
    bed.server.WsDrop(0);
    ASSERT_TRUE(RunUntilSeen([&] { return channel()->Reconnecting(); }));
    const double dropped = Now();
    // Coarser steps keep the long run short: 210 s take 4200 frames. The tolerance of 0.2 s used
    // below is four such steps.
    bed.driver->SetStep(0.05);
    std::vector<double> refreshes;
    // Runs one frame at a time and notes the moment at which the count of refreshes grows,
    // measured from the drop.
    while (Now() < dropped + 210) {
        const size_t before = Refreshes();
        bed.driver->Frames(1);
        if (Refreshes() > before) refreshes.push_back(Now() - dropped);
        // Two refreshes in a single frame would mean that two cycles run side by side, which the
        // list of times alone would hide.
        ASSERT_LE(Refreshes(), before + 1);
    }
    // A round is 5 s plus 60 s, so the fifth refresh would be due at about 265 s, after the loop
    // has ended.
    ASSERT_EQ(refreshes.size(), 4u);  // at about 5, 70, 135 and 200 s
    EXPECT_NEAR(refreshes[0], 5, 0.2);
    // The refresh runs beside the cycle's 60 s wait, not before it.
    for (size_t i = 1; i < refreshes.size(); ++i) EXPECT_NEAR(refreshes[i] - refreshes[i - 1], 65, 0.2) << i;
    // Declined attempts count as connections: the first socket and four retries make 5. Each of
    // the five also reports its close once.
    EXPECT_EQ(bed.ConnectCount(), 1 + refreshes.size()) << "one socket per refresh";
    EXPECT_EQ(Logged("Connection closed!"), 1 + refreshes.size());
    // The last refresh came at about 200 s and its 60 s wait lasts until about 260 s, so at 210 s
    // the cycle is still running.
    EXPECT_TRUE(channel()->Reconnecting());
    EXPECT_TRUE(channel()->autoReconnect);
}

TEST_F(LiveChannelTest, ReconnectWsReplacesAnOpenSocketOnAFreshTokenAndStartsNoSecondCycle) {
    bed.server.Route("POST", "/auth/refresh", Refreshed("access-2"));
    ASSERT_TRUE(Deliver(0, kReconnect));
    ASSERT_TRUE(channel()->Reconnecting());
    // The second notice arrives during the five-second wait that the first one began, and must not
    // start a wait of its own.
    ASSERT_TRUE(Deliver(0, kReconnect));
    EXPECT_TRUE(Open()) << "the old socket stays up until the fresh token has come";

    bed.driver->Advance(5.5);
    ASSERT_TRUE(RunUntilOpen());
    EXPECT_EQ(Refreshes(), 2u) << "one refresh for both notices";
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=u-1&accessToken=access-2&refreshToken=refresh-1");
    // Waits in real time for the server to see the end of the old connection; the close code is
    // read after that.
    ASSERT_TRUE(bed.server.WaitForWsEnded(0, 2s));
    // 1000 is the WebSocket code for a normal closure, so the old socket was closed with a
    // handshake and not just cut off.
    EXPECT_EQ(bed.server.WsClientCloseCode(0), 1000) << "the client closed the old socket";
    bed.driver->Frames(5);
    EXPECT_EQ(Logged("Connection closed!"), 0u) << "the replaced socket's close is ignored";

    // During the cycle's 60 s wait a further notice is ignored; notices come on the new socket.
    ASSERT_TRUE(Deliver(1, kReconnect));
    ASSERT_TRUE(Deliver(1, Deposit("25", "125")));
    EXPECT_EQ(session()->balanceUSDC, 125);
    // The acknowledgement is the only frame on the new socket, so the reconnect notice before it
    // caused no answer.
    ASSERT_TRUE(RunUntilSent(1, 1));
    EXPECT_EQ(Sent(1), std::vector<std::string>{kAck});
    bed.driver->SetStep(0.1);
    // The cycle began with the first notice and lasts 5 s and then 60 s. About 5.5 s of it had
    // gone by when the new socket came, so another 60 s take it past its end.
    bed.driver->Advance(60);
    EXPECT_FALSE(channel()->Reconnecting());
    bed.driver->Advance(70);
    EXPECT_EQ(Refreshes(), 2u);
    EXPECT_EQ(bed.ConnectCount(), 2u);
}

TEST_F(LiveChannelTest, ARefusedRefreshEndsTheSessionAndItsSocketAndTheNextSignInGetsANewOne) {
    bed.server.Route("POST", "/auth/refresh", FakeReply::Json(401, R"({"message":"refused"})"));
    ASSERT_TRUE(Deliver(0, kReconnect));
    bed.driver->Advance(5.5);
    ASSERT_EQ(Refreshes(), 2u);
    // The channel lets go of the session once the refusal has been handled, so this is the signal
    // that the session has ended and its effects can be checked.
    ASSERT_TRUE(bed.driver->RunUntil([&] { return channel()->database.Get() == nullptr; }, 1));
    EXPECT_EQ(session(), nullptr);
    EXPECT_EQ(channel()->ws, nullptr);
    EXPECT_FALSE(channel()->Reconnecting());
    EXPECT_FALSE(channel()->autoReconnect);
    ASSERT_TRUE(bed.server.WaitForWsEnded(0, 2s));
    EXPECT_EQ(bed.server.WsClientCloseCode(0), 1000);

    ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 5));
    bed.driver->Advance(1);
    // The channel outlives the change of scene, while the login scene brings one of its own each
    // time it loads. The second before this gives that copy time to disappear.
    EXPECT_EQ(gw::CountObjectsOfType<NetworksManager>(), 1u) << "the login scene's copy destroyed itself";
    ASSERT_NE(channel(), nullptr);
    const size_t refreshes = Refreshes();  // the new login scene's start-up check, refused
    bed.driver->SetStep(0.1);
    // More than a full 65 s round, so a cycle that had survived the session would add a refresh to
    // the count taken above.
    bed.driver->Advance(70);
    EXPECT_EQ(Refreshes(), refreshes) << "the cycle ended with the session";
    EXPECT_EQ(bed.ConnectCount(), 1u);

    // Signing in again in the same run: the surviving channel finds the new session.
    bed.driver->SetStep(1.0 / 60);
    bed.server.Route("POST", "/auth/signin/email",
                     FakeReply::Json(200, R"({"status":"success","data":{"gameId":"4711","username":"Pumper",)"
                                          R"("accessToken":"access-9","refreshToken":"refresh-9"}})"));
    bed.auth()->LoginEmail("a@b.c", "secret");
    ASSERT_TRUE(RunUntilOpen());
    // The sign-in reply holds both tokens but no uid; u-1 comes from the user record, whose route
    // from SetUp still answers.
    EXPECT_EQ(bed.LastUpgradeTarget(), "/ws?uid=u-1&accessToken=access-9&refreshToken=refresh-9");
    EXPECT_EQ(channel()->database.Get(), session());
    ASSERT_TRUE(Deliver(1, Deposit("25", "125")));
    EXPECT_EQ(session()->balanceUSDC, 125);
}

TEST_F(LiveChannelTest, TheEventsOfAReplacedSocketAreIgnored) {
    // Replacing the open socket: its close reaches nobody.
    channel()->ConnectServer(bed.WsBase(), "u-1", "access-1", "refresh-1");
    // Replacing one that is still connecting: its error and close neither.
    channel()->ConnectServer(bed.WsBase(), "u-1", "access-1", "refresh-1");
    // Three sockets were made and two opened: the one from SetUp and the last. The middle one was
    // replaced while connecting, so it must not log an opening, an error or a close.
    ASSERT_TRUE(RunUntilOpen());
    ASSERT_TRUE(bed.server.WaitForWsEnded(0, 2s));
    bed.driver->Frames(5);
    EXPECT_EQ(Logged("Connection open!"), 2u);
    EXPECT_EQ(Logged("Connection closed!"), 0u);
    EXPECT_EQ(Logged("Error! "), 0u);
    EXPECT_FALSE(channel()->Reconnecting());
    // A close mistaken for a lost connection would start a cycle, whose refresh would be due after
    // five seconds.
    bed.driver->Advance(6);
    EXPECT_EQ(Refreshes(), 1u);
}

TEST_F(LiveChannelTest, QuitClosesTheSocket) {
    bed.driver->engine().Quit();
    // The socket is given up during Quit itself, before the driver is taken down.
    EXPECT_EQ(channel()->ws, nullptr);
    const auto start = std::chrono::steady_clock::now();
    // Destroying the driver is the step being timed. The server belongs to the bed, not to the
    // driver, so it can still be asked afterwards how the connection ended.
    bed.driver.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ASSERT_TRUE(bed.server.WaitForWsEnded(0, 2s));
    EXPECT_EQ(bed.server.WsClientCloseCode(0), 1000);
}

TEST_F(LiveChannelTest, QuitIsBoundedWhenTheServerLeavesTheCloseUnanswered) {
    // The socket of SetUp was accepted under the ordinary behaviour, so a new one is opened after
    // the switch, and that is the one the quit has to close.
    bed.server.SetWsBehaviour(WsBehaviour{WsBehaviour::Kind::AcceptAndIgnore});
    channel()->ConnectServer(bed.WsBase(), "u-1", "access-1", "refresh-1");
    ASSERT_TRUE(RunUntilOpen());
    bed.driver->engine().Quit();
    const auto start = std::chrono::steady_clock::now();
    bed.driver.reset();
    // The test driver's close bound is 0.5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(LiveChannelTest, DestroyObjDestroysTheChannelOnceItsSocketHasClosed) {
    bed.server.SetWsBehaviour(WsBehaviour{WsBehaviour::Kind::AcceptAndIgnore});
    channel()->ConnectServer(bed.WsBase(), "u-1", "access-1", "refresh-1");
    ASSERT_TRUE(RunUntilOpen());
    bed.driver->SetIoWaitBound(0ms);  // frames do not wait for the close
    // The reference turns false when the channel is destroyed, so the test can watch for that
    // moment; a plain pointer would be left dangling.
    gw::Ref<NetworksManager> live = NetworksManager::instance;
    live->DestroyObj();
    // The channel gives up its socket at once, although the object itself stays until the close
    // has completed.
    EXPECT_EQ(live->ws, nullptr);
    bed.driver->Frames(2);
    EXPECT_TRUE(live) << "the close has not completed";
    // Completion of the close depends on real time, not on the test clock, so the wait does too.
    ASSERT_TRUE(RunUntilSeen([&] { return !live; }));
    EXPECT_FALSE(NetworksManager::instance);
    EXPECT_EQ(Logged("Connection closed!"), 0u);
}

// Built without the fixture, whose SetUp would sign in and open a socket. The stored guest id
// makes this a device without a sign-in.
TEST(LiveChannel, TheSessionIsLookedUpHalfASecondAfterTheFirstFrame) {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", DatabaseManager::kGuestId}};
    SessionTestBed bed(options);
    bed.driver->Frames(2);
    ASSERT_NE(bed.channel(), nullptr);
    EXPECT_EQ(bed.channel()->database.Get(), nullptr);
    // Two frames are too early for the lookup, and half a second more is enough. A session found
    // this way does not open a socket by itself.
    bed.driver->Advance(0.5);
    EXPECT_EQ(bed.channel()->database.Get(), bed.session());
    EXPECT_EQ(bed.channel()->ws, nullptr) << "no socket before a sign-in";
}

// In the map, where the account panel is up.
class LiveChannelPanelTest : public LiveChannelTest {
protected:
    void SetUp() override {
        // Set before the shared SetUp runs, so that the answer is ready when the map scene loads.
        bed.server.Route("GET", "/inbox/feature",
                         FakeReply::Json(200, R"({"status":"success","data":{"haveUnreadInbox":false}})"));
        LiveChannelTest::SetUp();
        ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 10));
        // The panel is not taken for granted when the scene becomes active: it gets up to a second
        // to publish itself, and panel() dereferences it without a check.
        ASSERT_TRUE(bed.driver->RunUntil([] { return UIUserManager::instance.Get() != nullptr; }, 1));
    }
    UIUserManager& panel() const { return *UIUserManager::instance.Get(); }
};

TEST_F(LiveChannelPanelTest, ThePanelAsksForPendingDepositsOnItsFirstFrameAndWhenTheGameComesBackToTheFront) {
    ASSERT_TRUE(RunUntilSent(0, 1));
    bed.driver->Frames(5);
    EXPECT_EQ(Sent(0), std::vector<std::string>{kAskPending});
    bed.driver->engine().SetFocus(false);
    bed.driver->Frames(5);
    // Losing the focus sends nothing, so the count stays at the one request from the first frame.
    EXPECT_EQ(Sent(0).size(), 1u);
    bed.driver->engine().SetFocus(true);
    ASSERT_TRUE(RunUntilSent(0, 2));
    bed.driver->Frames(5);
    // Two equal requests and nothing else: one from the panel's first frame and one from the
    // regained focus.
    EXPECT_EQ(Sent(0), std::vector<std::string>(2, kAskPending));
}

TEST_F(LiveChannelPanelTest, ADepositShowsItsAmountRisingTheSuccessPanelAndTheNewShopBalance) {
    // The panel's own request has to be out first, so that the second frame on this socket can be
    // taken for the acknowledgement.
    ASSERT_TRUE(RunUntilSent(0, 1));
    ASSERT_FALSE(panel().successDeposit->activeSelf());
    EXPECT_EQ(panel().USDTBalance->text(), "100");
    // The sound may have played before, so the test compares with this count and not with zero.
    const size_t successes = bed.driver->audio().PlayCount("success");
    ASSERT_TRUE(Deliver(0, Deposit("25", "125.5")));
    EXPECT_EQ(panel().addUSDTText->text(), "+25");
    EXPECT_TRUE(panel().addUSDTAnim->gameObject()->activeSelf());
    EXPECT_TRUE(panel().successDeposit->activeSelf());
    EXPECT_EQ(bed.driver->audio().PlayCount("success"), successes + 1);
    EXPECT_EQ(panel().USDTBalance->text(), "125.5");
    ASSERT_TRUE(RunUntilSent(0, 2));
    bed.driver->Frames(5);
    // The order matters too: the request made when the panel appeared, then the acknowledgement of
    // the deposit.
    EXPECT_EQ(Sent(0), (std::vector<std::string>{kAskPending, kAck}));

    // Without a number under "currentBalance" the balance shown stays.
    ASSERT_TRUE(Deliver(0, Deposit("5", R"("200")")));
    // The amount and the balance are handled separately: the new amount is shown even though the
    // quoted 200 is not accepted as a balance.
    EXPECT_EQ(panel().addUSDTText->text(), "+5");
    EXPECT_EQ(panel().USDTBalance->text(), "125.5");
    EXPECT_EQ(session()->balanceUSDC, 125.5);
}

}  // namespace
