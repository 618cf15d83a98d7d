// The live channel under a flapping server and a burst, and many requests in
// flight at once on a slow server: hours of simulated time on the test clock
// against the fake server's web socket, with what must hold counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebSocket.h"
#include "engine/net/WebSocketClient.h"
#include "engine/root/Engine.h"
#include "engine/tasks/TaskScheduler.h"
#include "game/live/NetworksManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/account/AccountSession.h"
#include "tests/support/RealTime.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::WsBehaviour;

namespace {

constexpr const char* kAck = R"({"request":"pending-data-received"})";
constexpr const char* kReconnect = R"({"data":{"type":"reconnect-ws"}})";

std::string Deposit(int amount, int balance) {
    return R"({"data":{"type":"deposit","amount":)" + std::to_string(amount) + R"(,"currentBalance":)" +
           std::to_string(balance) + "}}";
}

// A signed-in player on the map, the account panel in the scene, the live
// channel open.
struct LiveStress : gw::test::AccountSession {
    void BeforeSignIn() override {
        bed.server.Route("POST", "/auth/refresh",
                         FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-2"}})"));
    }
    void SetUp() override {
        AccountSession::SetUp();
        ASSERT_TRUE(gw::test::RunUntilInRealTime(*bed.driver, [&] { return Open(); }, 5));
    }
    NetworksManager* channel() const { return bed.channel(); }
    bool Open() const { return channel() && channel()->ws && channel()->ws->IsOpen(); }
    size_t Acks() const {
        size_t acks = 0;
        for (size_t c = 0; c < bed.ConnectCount(); ++c) {
            const auto frames = bed.server.WsFrames(c);
            acks += static_cast<size_t>(std::count(frames.begin(), frames.end(), kAck));
        }
        return acks;
    }
    gw::WebSocketClient& sockets() const { return *bed.driver->engine().GetSystem<gw::WebSocketClient>(); }
    double Now() { return bed.driver->engine().timeState().realtimeSinceStartup; }
};

TEST_F(LiveStress, HoursOfAFlappingServerRunOneCycleAtATimeLeaveNoSocketAndAcknowledgeEachNoticeOnce) {
#ifdef __SANITIZE_ADDRESS__
    constexpr double kHours = 2;  // the sanitized build's frames cost several times as much
#else
    constexpr double kHours = 6;
#endif
    // Coarser frames than a display's: the cycle's pauses are a minute long.
    bed.driver->SetStep(0.25);
    std::mt19937 random(28);
    // The sign-in's own refresh came before the flapping.
    const size_t signInRefreshes = bed.RequestsTo("/auth/refresh").size();
    std::vector<double> refreshes;
    size_t cycles = 0, deposits = 0, lost = 0, drops = 0, closes = 0, reconnects = 0, declined = 0;
    int balance = 100;
    bool wasReconnecting = channel()->Reconnecting();
    size_t components = 0, tasks = 0;
    long residentKb = 0;
    const auto resident = [] {
        long pages = 0, residentPages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &residentPages) != 2) residentPages = 0;
            std::fclose(f);
        }
        return residentPages * 4;
    };
    // A frame, with what must hold after it.
    size_t seenRequests = bed.server.RequestCount();
    const auto frame = [&] {
        bed.driver->Frames(1);
        const bool reconnecting = channel()->Reconnecting();
        cycles += reconnecting && !wasReconnecting;
        wasReconnecting = reconnecting;
        if (bed.server.RequestCount() != seenRequests) {
            seenRequests = bed.server.RequestCount();
            while (signInRefreshes + refreshes.size() < bed.RequestsTo("/auth/refresh").size())
                refreshes.push_back(Now());
        }
        ASSERT_LE(sockets().LiveConnectionCount(), 2u) << "the current socket and at most one closing";
    };
    const double start = Now();
    while (Now() - start < kHours * 3600) {
        // Quiet for a while, then one thing happens.
        const double quiet = std::uniform_real_distribution<double>(1, 150)(random);
        for (const double until = Now() + quiet; Now() < until;) {
            frame();
            if (HasFatalFailure()) return;
        }
        if (components == 0 && Now() - start > 3600) {
            components = bed.driver->engine().world().liveComponentCount();
            tasks = bed.driver->engine().tasks().runningCount();
            residentKb = resident();
        }
        const size_t current = bed.ConnectCount() - 1;
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                bed.server.WsDrop(current);
                ++drops;
                break;
            case 1:
                bed.server.WsClose(current, 1001);
                ++closes;
                break;
            case 2:
                bed.server.WsSend(current, kReconnect);
                ++reconnects;
                break;
            case 3: {
                // The next sockets: accepted, declined or cut once open.
                const int kind = std::uniform_int_distribution<int>(0, 4)(random);
                bed.server.SetWsBehaviour(kind == 0   ? WsBehaviour{WsBehaviour::Kind::Decline, 503}
                                          : kind == 1 ? WsBehaviour{WsBehaviour::Kind::AcceptThenDrop}
                                                      : WsBehaviour{WsBehaviour::Kind::Accept});
                declined += kind == 0;
                break;
            }
            default: {
                // A deposit on a socket the client holds open: read and
                // acknowledged once, unless the socket goes first (one that
                // the server cuts once open), when the server keeps it pending.
                if (!Open() || bed.server.WaitForWsEnded(current, std::chrono::milliseconds(0))) break;
                bed.server.WsSend(current, Deposit(5, balance + 1));
                const bool acked = gw::test::RunUntilInRealTime(
                    *bed.driver,
                    [&] {
                        return Acks() == deposits + 1 || bed.server.WaitForWsEnded(current, std::chrono::milliseconds(0));
                    },
                    5);
                ASSERT_TRUE(acked) << "deposit " << deposits + 1 << " neither acknowledged nor lost with its socket";
                if (Acks() == deposits + 1) {
                    ++deposits;
                    ++balance;
                } else {
                    ++lost;
                    // Read before its socket went, its acknowledgement with it.
                    if (session->balanceUSDC == balance + 1) ++balance;
                }
                break;
            }
        }
    }
    // Calm again: the server accepts, and the last cycle reaches an open socket.
    bed.server.SetWsBehaviour(WsBehaviour{WsBehaviour::Kind::Accept});
    for (const double until = Now() + 300; Now() < until && !Open();) frame();
    ASSERT_TRUE(gw::test::RunUntilInRealTime(*bed.driver, [&] { return Open(); }, 5))
        << "reconnecting " << channel()->Reconnecting() << ", auto " << channel()->autoReconnect << ", socket "
        << (channel()->ws ? gw::WebSocketStateName(channel()->ws->State()) : "none");
    // What the last notice started (its panel's rise) runs out.
    for (const double until = Now() + 30; Now() < until;) frame();

    std::printf("flapping: %.1f simulated hours, %zu cycles, %zu refreshes, %zu sockets, %zu deposits acknowledged, "
                "%zu lost with their socket, %zu drops, %zu closes, %zu reconnect-ws, %zu declining spells; components %zu -> %zu, tasks %zu -> "
                "%zu, resident %ld -> %ld kB\n",
                (Now() - start) / 3600, cycles, refreshes.size(), bed.ConnectCount(), Acks(), lost, drops, closes,
                reconnects, declined, components, bed.driver->engine().world().liveComponentCount(), tasks,
                bed.driver->engine().tasks().runningCount(), residentKb, resident());
    EXPECT_GT(cycles, static_cast<size_t>(8 * kHours));
    // One cycle at a time: a refresh, a minute's pause, then 5 s before the next.
    for (size_t i = 1; i < refreshes.size(); ++i)
        EXPECT_GE(refreshes[i] - refreshes[i - 1], 60.0) << "refresh " << i;
    EXPECT_EQ(Acks(), deposits) << "every deposit read acknowledged exactly once";
    EXPECT_EQ(session->balanceUSDC, balance) << "the last notice's balance";
    EXPECT_EQ(sockets().LiveConnectionCount(), 1u);
    for (size_t c = 0; c + 1 < bed.ConnectCount(); ++c)
        EXPECT_TRUE(bed.server.WaitForWsEnded(c, std::chrono::milliseconds(500))) << "socket " << c << " left behind";
    // Flat: what a cycle or a notice makes goes with it (a few transient
    // objects either side; a leak would grow with the cycles).
    EXPECT_LE(bed.driver->engine().world().liveComponentCount(), components + 10);
    EXPECT_LE(bed.driver->engine().tasks().runningCount(), tasks + 4);
}

TEST_F(LiveStress, TenThousandNoticesAtOnceAreHandledOverFramesEachWithABoundedShare) {
    constexpr int kNotices = 10000;
    for (int i = 1; i <= kNotices; ++i) bed.server.WsSend(0, Deposit(1, i));
    const size_t acks = Acks();
    double largest = 0, slowest = 0, frames = 0;
    double before = session->balanceUSDC;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (session->balanceUSDC != kNotices || Acks() != acks + kNotices) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "notices handled: " << session->balanceUSDC;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto t = std::chrono::steady_clock::now();
        bed.driver->Frames(1);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
        // Each notice sets the balance to its own number, in order.
        largest = std::max(largest, session->balanceUSDC - before);
        before = session->balanceUSDC;
        frames += 1;
    }
    std::printf("burst: %d notices over %.0f frames, at most %.0f in a frame, the slowest frame %.1f ms\n", kNotices,
                frames, largest, slowest);
    EXPECT_LE(largest, NetworksManager::kEventsPerFrame);
    EXPECT_EQ(Acks(), acks + kNotices) << "each acknowledged once";
}

TEST_F(LiveStress, FiftyPagedListsInFlightOnASlowServerAllEndAndTheLoadingPanelIsDown) {
    // Slow answers of every kind: a page, a refusal, a server problem, a cut connection.
    std::vector<FakeReply> replies;
    for (int i = 0; i < 50; ++i) {
        const std::string page = R"([{"amount":1,"network":"SOL","status":"success"}],"meta":{"page":)" +
                                 std::to_string(i + 1) + R"(,"totalPage":50})";
        FakeReply reply = i % 5 == 3   ? FakeReply::Json(400, R"({"message":"Try later"})")
                          : i % 5 == 4 ? FakeReply::CutAfterStatus(200, R"({"data":)" + page + "}")
                                       : gw::test::Data(page);
        reply.delay = std::chrono::milliseconds(50 + 5 * i);
        replies.push_back(reply);
    }
    bed.server.Route("GET", "/cashouts/history/", replies);
    const size_t before = bed.server.RequestCount();
    for (int page = 1; page <= 50; ++page) session->GetPayoutsHistory(page, 5);
    ASSERT_TRUE(LoadingUp());
    ASSERT_TRUE(gw::test::RunUntilInRealTime(
        *bed.driver,
        [&] { return bed.server.RequestCount() >= before + 50 && !bed.driver->engine().HasPendingIo(); }, 20));
    bed.driver->Frames(2);
    EXPECT_EQ(bed.RequestsTo("/cashouts/history/").size(), 50u);
    EXPECT_FALSE(LoadingUp());
    EXPECT_EQ(bed.driver->engine().tasks().runningCount() < 100, true);
}

}  // namespace
