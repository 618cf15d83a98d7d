// A signed-in player, on the real client run by a script, sees a deposit that
// the server announces over the web socket change the shop balance on the
// map's header and in the account panel; the server gets one acknowledgement.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/app/ScriptedServer.h"
#include "tests/support/FakeGameServer.h"

namespace {

using namespace std::chrono_literals;
using gw::test::ClientRun;
using gw::test::FakeGameServer;
using gw::test::RouteSignIn;
using gw::test::RunSignedIn;
using gw::test::WriteServerEnv;

TEST(LiveChannelScript, ADepositAnnouncedOverTheSocketChangesTheShopBalanceShown) {
    const gw::test::ScratchDir dir("gw-live-script");
    FakeGameServer server;
    RouteSignIn(server, R"({"gameId":"77","uid":"u-1","username":"Ann","currentBalance":400,"currentBalanceGame":0})");
    server.Route("GET", "/fields/list", gw::test::Data("[]"));
    server.Route("GET", "//banners", gw::test::Data("[]"));
    WriteServerEnv(dir / "server.env", server);
    std::ofstream(dir / "script.txt") << "wait 6\n"
                                         "# a new player: the map's tutorial skipped\n"
                                         "tap TutorialCanvas/TutorialPanel/Bubble/SkipMenuButton\n"
                                         "dump\n"
                                         "tap Canvas/UIUserManager/successDeposit/CloseSuccessDeposit\n"
                                         "tap Canvas/UIUserManager/Header/AccountButton\n"
                                         "dump\n"
                                         "quit\n";

    ClientRun run;
    std::thread client([&] { run = RunSignedIn(dir); });
    // The server as the game's does it: the account panel asks for the
    // pending deposits when the map comes up, and the deposit follows.
    const bool asked = server.WaitForWsFrames(0, 1, 15s);
    if (asked) server.WsSend(0, R"({"data":{"type":"deposit","amount":25,"currentBalance":425.5}})");
    const bool acknowledged = asked && server.WaitForWsFrames(0, 2, 5s);
    client.join();
    std::cout << run.out;
    ASSERT_TRUE(asked) << run.out;
    ASSERT_TRUE(acknowledged) << run.out;
    EXPECT_EQ(run.exitCode, 0) << run.err;

    // Both dumps: the first with the deposit's panel over the map, the
    // second with the account panel open under the same header.
    const size_t first = run.out.find("\nscene MapMenu\n");
    const size_t second = run.out.find("\nscene MapMenu\n", first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    const std::string map = run.out.substr(first, second - first);
    const std::string account = run.out.substr(second);
    const std::string shopBalance = "USDTBalance (active) \"425.5\"\n";
    EXPECT_NE(map.find(shopBalance), std::string::npos) << map;
    EXPECT_NE(map.find("addUSDTText (active) \"+25\"\n"), std::string::npos);
    EXPECT_NE(map.find("successDeposit (active)\n"), std::string::npos);
    EXPECT_NE(account.find("accountPanel (active)\n"), std::string::npos) << account;
    EXPECT_NE(account.find("successDeposit (inactive)\n"), std::string::npos);
    EXPECT_NE(account.find(shopBalance), std::string::npos);
    EXPECT_NE(map.find("successDepositText (active) \"425.5 USDC\"\n"), std::string::npos)
        << "the success panel tells the new balance";
    EXPECT_NE(run.out.find("trace sound success\n"), std::string::npos);

    ASSERT_EQ(server.Upgrades().size(), 1u);
    EXPECT_EQ(server.Upgrades()[0].target, "/ws?uid=u-1&accessToken=access-1&refreshToken=refresh-1");
    EXPECT_EQ(server.WsFrames(0), (std::vector<std::string>{R"({"request":"get-pending-data"})",
                                                            R"({"request":"pending-data-received"})"}));
    EXPECT_EQ(server.WsClientCloseCode(0), 1000) << "the quit closes the socket";
}

}  // namespace
