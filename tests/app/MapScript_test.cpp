// A signed-in player, on the real client run by a script, opens the map,
// buys a field and enters it, against the fake game server.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/app/ScriptedServer.h"
#include "tests/support/FakeGameServer.h"

namespace {

using gw::test::ClientRun;
using gw::test::FakeGameServer;
using gw::test::Data;
using gw::test::RouteSignIn;
using gw::test::RunSignedIn;
using gw::test::Wire;
using gw::test::WriteServerEnv;

TEST(MapScript, ASignedInPlayerBuysAFieldAndEntersIt) {
    const gw::test::ScratchDir dir("gw-map-script");

    FakeGameServer server;
    RouteSignIn(server, R"({"gameId":"77","uid":"u-1","username":"Ann","currentBalance":400,"currentBalanceGame":0})");
    server.Route("GET", "/fields/list",
                 Data(R"([{"envCode":"1","uid":"f-1","price":0,"name":"Dry Creek","owned":true},)"
                      R"({"envCode":"2","uid":"f-2","price":250,"name":"Red Mesa","owned":false}])"));
    server.Route("GET", "//banners", Data("[]"));
    server.Route("POST", "/fields/v5/buy",
                 Data(R"({"envCode":"2","uid":"f-2","price":250,"name":"Red Mesa","owned":true,"currentBalance":150})"));
    server.Route("GET", "/fields/f-2", Data(R"({"uid":"f-2","name":"Red Mesa","pump":[]})"));
    WriteServerEnv(dir / "server.env", server);
    std::ofstream(dir / "script.txt") << "wait 4.5\n"
                                         "scene\n"
                                         "# a new player: the map's tutorial skipped\n"
                                         "tap TutorialCanvas/TutorialPanel/Bubble/SkipMenuButton\n"
                                         "tap Canvas/UIMainManager/Map/MiningSite2\n"
                                         "tap Canvas/UIMainManager/miningBuyPanel/BuyMiningButton\n"
                                         "wait 0.5\n"
                                         "tap Canvas/UIMainManager/miningBuyPanel/CloseMiningPanel\n"
                                         "tap Canvas/UIMainManager/Map/MiningSite2\n"
                                         "tap Canvas/UIMainManager/miningTravelPanel/EnterMiningButton\n"
                                         "wait 3\n"
                                         "scene\n"
                                         "quit\n";

    const ClientRun run = RunSignedIn(dir);
    std::cout << run.out;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const size_t map = run.out.find("MapMenu\n");
    const size_t field = run.out.find("trace scene Mining 2\n");
    ASSERT_NE(map, std::string::npos) << run.out;
    ASSERT_NE(field, std::string::npos) << run.out;
    EXPECT_LT(map, field);

    const std::string wire = Wire(server);
    std::cout << wire;
    EXPECT_NE(wire.find("POST /fields/v5/buy uid=f-2\nGET /fields/f-2\n"), std::string::npos) << wire;
}

}  // namespace
