// A new player, on the real client run by a script, walks the map tutorial
// with Next to its end; the next start of the client shows the map without it.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/app/ScriptedServer.h"
#include "tests/support/FakeGameServer.h"

namespace {

using gw::test::ClientRun;
using gw::test::Data;
using gw::test::FakeGameServer;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TutorialScript, ANewPlayerWalksTheMapTutorialOnceAndTheNextStartDoesNotShowIt) {
    const gw::test::ScratchDir dir("gw-tutorial-script");
    FakeGameServer server;
    gw::test::RouteSignIn(server, R"({"gameId":"77","uid":"u-1","username":"Ann","currentBalance":400})");
    server.Route("GET", "/fields/list", Data(R"([{"envCode":"2","uid":"f-2","price":250,"name":"Red Mesa","owned":false}])"));
    server.Route("GET", "//banners", Data("[]"));
    gw::test::WriteServerEnv(dir / "server.env", server);

    std::ofstream(dir / "script.txt") << "wait 4.5\n"
                                         "dump\n"
                                         "tap TutorialCanvas/TutorialPanel/Bubble/NextMenuButton\n"
                                         "dump\n"
                                         "tap TutorialCanvas/TutorialPanel/Bubble/NextMenuButton\n"
                                         "dump\n"
                                         "tap TutorialCanvas/TutorialPanel/Bubble/NextMenuButton\n"
                                         "wait 0.5\n"
                                         "pref TutorialMenuDisplay\n"
                                         "quit\n";
    const ClientRun first = gw::test::RunSignedIn(dir);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Count(first.out, "trace sound alert\n"), 1u);
    // Each step's copy of its control, under the tutorial's canvas.
    EXPECT_NE(first.out.find("  TutorialCanvas (active)\n    TutorialPanel (active)\n"), std::string::npos);
    EXPECT_NE(first.out.find("\n    MiningSite1 (active)"), std::string::npos) << "the first pin";
    EXPECT_NE(first.out.find("\n    sale (active)"), std::string::npos) << "a price tag";
    EXPECT_NE(first.out.find("\n    AccountButton (active)"), std::string::npos) << "the account's button";
    EXPECT_NE(first.out.find("TutorialMenuDisplay 1\n"), std::string::npos);

    std::ofstream(dir / "script.txt") << "wait 4.5\n"
                                         "dump\n"
                                         "quit\n";
    const ClientRun next = gw::test::RunSignedIn(dir);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find("trace scene MapMenu\n"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("    TutorialPanel (inactive)\n"), std::string::npos) << next.out;
    EXPECT_EQ(Count(next.out, "trace sound alert\n"), 0u);
}

}  // namespace
