// The outside view: the real client against a server that answers with a
// malformed body, first every request (the start-up refresh included), then
// every request after a good sign-in (the map, the account panel, the live
// channel's upgrade). Whatever the body, the client neither crashes nor
// hangs, shows a panel or a message, and keeps its preferences whole.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <chrono>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "tests/app/ClientRun.h"
#include "tests/app/ScriptedServer.h"
#include "tests/support/FakeGameServer.h"

namespace {

using gw::test::FakeReply;

FakeReply Ok(std::string body) { return FakeReply::Json(200, std::move(body)); }

constexpr const char* kBodies[] = {"NotJson",    "TopLevelArray",  "DataOfTheWrongType", "HugeNumbers",
                                   "DeepNesting", "FiftyMegabytes", "DroppedConnection"};

FakeReply BodyOf(size_t index) {
    switch (index) {
        case 0:
            return Ok("<html><body>502 Bad Gateway</body></html>");
        case 1:
            return Ok(R"([{"data":{"accessToken":"access-1"}},1,2])");
        case 2:
            return Ok(R"({"status":"success","message":["m"],"data":"oops","meta":7})");
        case 3:
            return Ok(R"({"status":"success","data":{"accessToken":"access-1","gameId":1e400,"uid":-1e308,)"
                      R"("currentBalance":1e999,"currentBalanceGame":18446744073709551616,"price":-1e400,)"
                      R"("envCode":9223372036854775808,"haveUnreadInbox":1e300},"meta":{"page":1e300,"totalPage":-1e300}})");
        case 4:
            return Ok(R"({"data":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
        case 5:
            return Ok(R"({"status":"success","data":{"accessToken":"access-1","username":")" +
                      std::string(50u << 20, 'x') + R"("}})");
        default:
            return FakeReply::Dropped();
    }
}

// Signed in, or trying to: the start-up check, the map with a pin and its
// buy panel, the account panel and its payout page, each step shown.
constexpr const char* kScript =
    "wait 4.5\n"
    "dump\n"
    "tap Canvas/UIMainManager/Map/MiningSite2\n"
    "tap Canvas/UIMainManager/miningBuyPanel/BuyMiningButton\n"
    "tap Canvas/UIUserManager/Header/AccountButton\n"
    "tap Canvas/UIUserManager/accountPanel/Tabs/ButtonPayout\n"
    "wait 1.5\n"
    "dump\n"
    "quit\n";

// What the player has in front of them in a dump: a session panel or a
// message, else the screen itself with nothing covering it; empty when the
// loading panel is stuck up or no screen is there.
std::string Outcome(const std::string& dump) {
    for (const char* panel : {"InfoPanel", "NetworkErrorPanel", "ServerProblemPanel", "MaintenancePanel",
                              "ForceUpdatePanel", "AccountCollidePanel"})
        if (dump.find(std::string(panel) + " (active)") != std::string::npos) return panel;
    if (dump.find("LoadingPanel (active)") != std::string::npos) return "";
    // A start-up check that fails leaves the login screen up, as designed.
    if (dump.find("LoginPanel (active)") != std::string::npos) return "the login screen";
    if (dump.find("scene MapMenu") == 0 && dump.find("Header (active)") != std::string::npos) return "the map";
    return "";
}

class MalformedReplies : public ::testing::TestWithParam<std::tuple<size_t, bool>> {};

TEST_P(MalformedReplies, NeverCrashNorHangShowAPanelAndKeepThePreferences) {
    const auto [index, afterSignIn] = GetParam();
#ifdef __SANITIZE_ADDRESS__
    // The unoptimised sanitized client's JSON reader alone takes over a
    // minute over 50 MB; the normal build runs this case.
    if (std::string(kBodies[index]) == "FiftyMegabytes") GTEST_SKIP() << "normal build only";
#endif
    const gw::test::ScratchDir dir(std::string("gw-malformed-") + kBodies[index] + (afterSignIn ? "-in" : "-all"));
    gw::test::FakeGameServer server;
    server.SetDefaultReply(BodyOf(index));
    if (afterSignIn) gw::test::RouteSignIn(server, R"({"gameId":"77","uid":"u-1","username":"Ann","currentBalance":4})");
    gw::test::WriteServerEnv(dir / "server.env", server);
    std::ofstream(dir / "script.txt") << kScript;

    const gw::test::ClientRun run = gw::test::RunSignedIn(dir, {}, std::chrono::seconds(60));
    // 1: a script line failed (the taps of a screen the client could not reach); -1 a crash, -2 a hang.
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "exit code " << run.exitCode << "\n" << run.err.substr(0, 4000);
    const size_t last = run.out.rfind("scene ");
    ASSERT_NE(last, std::string::npos) << run.out.substr(0, 2000);
    const std::string lastDump = run.out.substr(last);
    const std::string outcome = Outcome(lastDump);
    std::cout << "outcome " << kBodies[index] << (afterSignIn ? " after sign-in: " : " to every request: ") << outcome
              << "\n";
    EXPECT_NE(outcome, "") << lastDump.substr(0, 6000);
    if (afterSignIn) {
        EXPECT_NE(run.out.find("trace scene MapMenu"), std::string::npos) << "the sign-in was good";
    }

    gw::Preferences stored;
    ASSERT_TRUE(stored.Open((dir / "data" / "prefs.json").string()));
    EXPECT_EQ(stored.GetString("auth-token"), "refresh-1") << "still signed in";
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.json.damaged"));
}

INSTANTIATE_TEST_SUITE_P(EveryBody, MalformedReplies,
                         ::testing::Combine(::testing::Range<size_t>(0, 7), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(kBodies[std::get<0>(info.param)]) +
                                    (std::get<1>(info.param) ? "AfterSignIn" : "ToEveryRequest");
                         });

}  // namespace
