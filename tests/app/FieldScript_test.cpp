// A signed-in player, on the real client run by a script against the fake
// game server, enters a field, buys a pump on an empty plot, claims a
// finished one, and leaves for five minutes: the countdowns move on by them.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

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

// The values are pasted into the JSON unescaped, so callers pass plain text only. `extra` lands
// just before the closing brace and has to bring its own leading comma, as in
// `,"currentBalance":360`. The cycle is fixed at a finishTime of 3600; in the replies below a
// finished pump has a currentTime of 0, a just bought or claimed one the full 3600.
std::string Pump(int location, const std::string& uid, const std::string& env, const std::string& condition,
                 int current, const std::string& extra = "") {
    return R"({"location":)" + std::to_string(location) + R"(,"uid":")" + uid + R"(","name":"Jack","envCode":")" +
           env + R"(","reward":0.5,"claimCount":1,"claimLimit":1440,"maintenanceFee":3.4,"overhaulFee":10,)" +
           R"("condition":")" + condition + R"(","finishTime":3600,"currentTime":)" + std::to_string(current) + extra +
           "}";
}

// The countdown texts of the dumps in the output, in order, for the plot's timer.
std::vector<std::string> Countdowns(const std::string& out, const std::string& plot) {
    // One pass over the lines with a single flag: the plot's own line raises it, and the first
    // active countdown after that is taken and lowers it, so a plot gives at most one text per
    // heading.
    std::vector<std::string> texts;
    std::istringstream lines(out);
    std::string line;
    bool inPlot = false;
    while (std::getline(lines, line)) {
        // A new timers heading drops a plot seen earlier in the scene, so that its name elsewhere
        // in a dump does not claim a countdown from this section.
        if (line.find("PumpTimers") != std::string::npos) inPlot = false;
        // Both tests are needed: the six leading spaces fix the depth in the tree, and the " ("
        // after the name keeps "Plot1" from matching "Plot10".
        if (line.find(" " + plot + " (") != std::string::npos && line.find("      " + plot) == 0) inPlot = true;
        const size_t at = line.find("timeCountdown (active) \"");
        if (inPlot && at != std::string::npos) {
            // The searched text is 24 characters long with its opening quote, and one more goes
            // for the closing quote: with `at` 8 and the text 26m the line has 36 characters, and
            // 36 - 8 - 25 leaves 3.
            texts.push_back(line.substr(at + 24, line.size() - at - 25));
            inPlot = false;
        }
    }
    return texts;
}

TEST(FieldScript, ASignedInPlayerBuysAPumpClaimsOneAndComesBackFiveMinutesLater) {
    const gw::test::ScratchDir dir("gw-field-script");

    FakeGameServer server;
    RouteSignIn(server, R"({"gameId":"77","uid":"u-1","username":"Ann","currentBalance":400,"currentBalanceGame":10})");
    server.Route("GET", "/fields/list", Data(R"([{"envCode":"1","uid":"f-1","price":0,"name":"Dry Creek","owned":true}])"));
    server.Route("GET", "//banners", Data("[]"));
    // Locations 0 and 1 are taken, one finished and one mining, which leaves Plot2 empty for the
    // purchase.
    server.Route("GET", "/fields/f-1",
                 Data(R"({"uid":"f-1","name":"Dry Creek","pump":[)" + Pump(0, "p-0", "3", "finished", 0) + "," +
                      Pump(1, "p-1", "5", "mining", 2000) + "]}"));
    server.Route("GET", "/pumps/", Data(R"([{"envCode":"2","uid":"s-2","price":40,"name":"Dipper"}])"));
    // The reply's balance is the 400 of the sign-in less the offer's price of 40. Its location 2
    // has to agree with the plot that the script taps.
    server.Route("POST", "/pumps/v5/buy/s-2", Data(Pump(2, "p-2", "2", "mining", 3600, R"(,"currentBalance":360)")));
    server.Route("POST", "/pumps/v5/claim/p-0", Data(Pump(0, "p-0", "3", "mining", 3600, R"(,"currentBalanceGame":12.5)")));
    WriteServerEnv(dir / "server.env", server);
    // The checks below count on exactly three dumps, told apart by their order: before the
    // absence, after it, and after the drag. A dump added or moved here changes what the indexes
    // 0, 1 and 2 mean.
    std::ofstream(dir / "script.txt") << "wait 4.5\n"
                                         "scene\n"
                                         "# a new player: both tutorials skipped\n"
                                         "tap TutorialCanvas/TutorialPanel/Bubble/SkipMenuButton\n"
                                         "tap Canvas/UIMainManager/Map/MiningSite1\n"
                                         "tap Canvas/UIMainManager/miningTravelPanel/EnterMiningButton\n"
                                         "wait 3.5\n"
                                         "scene\n"
                                         "wait 1\n"
                                         "tap TutorialCanvas/TutorialPanel/Bubble/SkipGameButton\n"
                                         "wait 0.5\n"
                                         "# an empty plot: the shop of the field's territory, one offer, bought\n"
                                         "tap Plot2/buyMiningOil\n"
                                         "wait 0.5\n"
                                         "tap Canvas/BuyOilPanel/oilsBuy/oilsBuy2\n"
                                         "tap Canvas/confirmOilPanel/ConfirmBuyMachine\n"
                                         "wait 0.5\n"
                                         "# the finished pump: claimed\n"
                                         "tap Plot0/ClaimMoneyObj\n"
                                         "# the camera's glide to the marker ends\n"
                                         "wait 6\n"
                                         "dump\n"
                                         "away 300\n"
                                         "frames 2\n"
                                         "dump\n"
                                         "# a drag of the ground pans the camera\n"
                                         "drag 540 700 540 1300 0.5\n"
                                         "wait 0.5\n"
                                         "dump\n"
                                         "quit\n";

    const ClientRun run = RunSignedIn(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Everything after this depends on having entered the field, so the test stops here with the
    // whole output instead of failing on each later check.
    ASSERT_NE(run.out.find("trace scene Mining 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("trace sound success\n"), std::string::npos) << "the purchase";
    EXPECT_NE(run.out.find("trace sound claim\n"), std::string::npos) << "the claim's effect";

    const std::string wire = Wire(server);
    // One search for both lines also proves their order and that no other request came between
    // them. The body ties the purchase to the tapped plot and to the field that was entered.
    EXPECT_NE(wire.find("GET /pumps/?territory=land\nPOST /pumps/v5/buy/s-2 location=2&userFieldUid=f-1\n"),
              std::string::npos)
        << wire;
    EXPECT_NE(wire.find("POST /pumps/v5/claim/p-0\n"), std::string::npos) << wire;

    // Before and after the five minutes away: the mining pump and the new one.
    for (const char* plot : {"Plot1", "Plot2"}) {
        SCOPED_TRACE(plot);
        const auto texts = Countdowns(run.out, plot);
        // One countdown per dump; the indexing below relies on it.
        ASSERT_EQ(texts.size(), 3u) << run.out;
        const auto minutes = [](const std::string& t) { return std::stoi(t.substr(0, t.find('m'))); };
        // The 300 of `away` is exactly five minutes, and only two frames run besides, so the whole
        // minutes before the 'm' are enough to compare. The third text, taken after the drag, is
        // only counted.
        EXPECT_EQ(minutes(texts[0]) - minutes(texts[1]), 5) << texts[0] << " then " << texts[1];
    }
    // The camera rig, in the three dumps: still while away, moved by the drag.
    std::vector<std::string> rig;
    std::istringstream dumps(run.out);
    std::string dumped;
    // A match at position 0 takes the rig only at a depth of two spaces. The whole line is kept,
    // so the comparisons below cover the position printed after "at".
    while (std::getline(dumps, dumped))
        if (dumped.find("  CameraRig (active) at ") == 0) rig.push_back(dumped);
    ASSERT_EQ(rig.size(), 3u) << run.out;
    // This holds only because the script waits for the glide to the marker to end before the first
    // dump; a camera still moving would differ between the two.
    EXPECT_EQ(rig[0], rig[1]);
    EXPECT_NE(rig[1], rig[2]);
    // What the note quotes: the run's own lines without the dumps.
    std::istringstream lines(run.out);
    std::string line;
    // Nested dump lines start with two spaces and each dump's heading with "scene "; the "trace
    // scene" lines start otherwise and stay.
    while (std::getline(lines, line))
        if (line.rfind("  ", 0) != 0 && line.rfind("scene ", 0) != 0) std::cout << line << "\n";
    std::cout << wire;
    for (const char* plot : {"Plot1", "Plot2"})
        for (const auto& t : Countdowns(run.out, plot)) std::cout << plot << " countdown " << t << "\n";
}

}  // namespace
