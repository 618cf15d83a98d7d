/*
 * Builds whole field scenes from pump records and checks what the field's manager makes of them:
 * which plots get a pump, how barrels, coins and workers are sent out, and how the timers catch up
 * after time away. The records go into the session's regionData before the scene loads, because
 * the plots are filled from it during the load. After that a test calls GameManager directly, or
 * sends pause and focus through the engine, and moves the test clock on. The results are read from
 * the plots, the scene's objects, the log and PlayerPrefs.
 */
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/world/Animator.h"
#include "engine/world/NavMeshAgent.h"
#include "game/field/CollectCoinsAnim.h"
#include "game/field/WorkerManager.h"
#include "tests/game/field/FieldTestScene.h"

using gushwell::GameManager;
using State = gushwell::MachineManager::StateMine;
using gw::test::FieldTestScene;
using gw::test::Pump;

namespace {

// The bad records sit between good ones, so one rejected record must not stop those after it. Plot
// 3 is named twice: first by the text "3" with a valid model, then by a record with env code "x".
// The second is refused whole and leaves the first pump standing.
TEST(GameManager, RecordsThatNameNoPlotOrNoModelAreSkippedWithALogLine) {
    FieldTestScene f(Pump(0, "1", "finished") + R"(,{"location":99,"uid":"far","envCode":"1","condition":"mining"})" +
                     R"(,{"location":"two","uid":"word","envCode":"1","condition":"mining"})" +
                     R"(,{"location":1.5,"uid":"half","envCode":"1","condition":"mining"})" +
                     R"(,{"location":"1-2","uid":"dash","envCode":"1","condition":"mining"})" +
                     R"(,{"location":"3","uid":"text","envCode":"1","condition":"finished"})" +
                     R"(,{"uid":"none","envCode":"1","condition":"mining"})" + "," + Pump(2, "15", "mining") + "," +
                     Pump(3, "x", "mining") + "," + Pump(4, "-1", "mining") + "," + Pump(5, "a\\nb", "mining") +
                     R"(,{"location":"\u001b[2J","uid":"esc","envCode":"1","condition":"mining"})");
    EXPECT_EQ(f.plot(0)->idMachine(), "p-0");
    EXPECT_EQ(f.plot(3)->idMachine(), "text") << "a text that is a whole number names its plot";
    // Plot 1 must stay empty although 1.5 and "1-2" both begin with a 1: a location counts only
    // when all of it is a whole number, with no rounding and no reading of leading digits.
    for (int i : {1, 2, 4, 5, 6, 7, 8}) {
        EXPECT_FALSE(f.plot(i)->HasPump()) << "plot " << i;
        EXPECT_TRUE(f.Shown(i, "buyMiningOil")) << "plot " << i;
    }
    EXPECT_TRUE(f.log.Contains("location \"99\" is no plot"));
    EXPECT_TRUE(f.log.Contains("location \"two\" is no plot"));
    EXPECT_TRUE(f.log.Contains("env code \"15\" has no model"));
    EXPECT_TRUE(f.log.Contains("env code \"x\" has no model"));
    // The server's text reaches the log escaped, on one line.
    EXPECT_TRUE(f.log.Contains("env code \"a\\nb\" has no model"));
    EXPECT_TRUE(f.log.Contains("location \"\\x1b[2J\" is no plot"));
    // The JSON escape in the last record becomes a real escape character once parsed, so this
    // searches the whole log for the raw byte, not just the line that reports the location.
    EXPECT_EQ(f.log.AllText().find('\x1b'), std::string::npos);
    // A record without a pump array, or an empty one, builds nothing.
    f.session->regionData = gw::JsonNode::Parse(R"({"uid":"f-1","pump":"none"})").root;
    // The scene is loaded a second time because a changed regionData has no effect on plots that
    // are already built.
    f.Load("3");
    for (int i = 0; i < 25; ++i) EXPECT_FALSE(f.plot(i)->HasPump());
}

TEST(GameManager, AClaimSendsBarrelsToTheIdleTruckOnly) {
    FieldTestScene f(Pump(0, "1", "finished") + "," + Pump(1, "2", "finished"));
    auto* truck = f.game()->truckAnim.Get();
    ASSERT_TRUE(truck && truck->IsInState("Idle"));
    // Times from here: the barrels scatter and wait until 1.5 s, fly until 3.5 s, and the group
    // goes 0.3 s after the truck's trigger. The checks fall at 1.0, 3.6, 4.1 and 4.6 s, each a
    // little past or before one of these steps.
    f.game()->CallbackUpdatePool(0, "claim");
    auto* group = f.driver.Find("OilBarrels");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->transform().position(), f.plot(0)->transform().position() + glm::vec3(0, 1.4f, -1.8f));
    EXPECT_EQ(group->childCount(), 5u);
    // The group is destroyed during the test. The Ref turns false when that happens, while the
    // plain pointer would dangle, so the last checks go through the Ref.
    gw::Ref<gw::GameObject> barrels(group);
    f.driver.Advance(1.0);
    const glm::vec3 spread = group->GetChild(0)->transform().localPosition();
    EXPECT_LE(std::abs(spread.x), 3.0f);
    EXPECT_LE(std::abs(spread.z), 3.0f);
    f.driver.Advance(2.6);  // the 2 s flight after the 1.5 s wait
    EXPECT_NEAR(glm::distance(group->GetChild(0)->transform().position(),
                              truck->transform().position() + glm::vec3(0, 1.4f, -1.8f)),
                0.0f, 1e-3f);
    EXPECT_TRUE(barrels) << "the group waits for the truck's trigger";
    f.driver.Advance(0.5);
    EXPECT_TRUE(truck->IsInState("Transport"));
    f.driver.Advance(0.5);
    EXPECT_FALSE(barrels) << "gone 0.3 s after the trigger";

    // The truck is away: the claim plays its effect but sends no barrels.
    const size_t claims = f.Played("claim");
    f.game()->CallbackUpdatePool(1, "claim");
    EXPECT_EQ(f.Played("claim"), claims + 1);
    EXPECT_EQ(f.driver.Find("OilBarrels"), nullptr);
    // Maintenance never sends barrels, and a plot the field lacks is ignored.
    f.driver.Advance(5);
    // Without this the next checks would prove nothing: a truck still away also yields no barrels,
    // whatever the action or the plot number.
    ASSERT_TRUE(truck->IsInState("Idle"));
    f.game()->CallbackUpdatePool(1, "maintenance");
    f.game()->CallbackUpdatePool(40, "claim");
    EXPECT_EQ(f.driver.Find("OilBarrels"), nullptr);
}

TEST(GameManager, TheCoinBurstFliesAtMostMaxCoinsToTheBurstPoint) {
    FieldTestScene f(Pump(0, "1", "finished"));
    auto* coins = f.game()->collectCoinsAnim.Get();
    // Fixes the next random whole number, which the manager uses as the number of coins.
    f.driver.random().QueueInt(22);
    f.game()->PlayCollectCoinAnim(f.plot(0)->WorldPoint->transform().position());
    EXPECT_EQ(coins->gameObject()->childCount(), 22u);
    // The wait grows with the burst, by 0.03 s a coin: for 22 coins it is 0.5 + 0.66 + 0.1 = 1.26
    // s, enough for the last one to land.
    f.driver.Advance(0.5 + 0.03 * 22 + 0.1);
    f.driver.Frames(1);
    EXPECT_EQ(coins->gameObject()->childCount(), 0u) << "each coin is destroyed on arrival";

    coins->PlayAnim(100, f.plot(0)->transform().position());
    EXPECT_EQ(coins->gameObject()->childCount(), 30u) << "cut to MaxCoinsCount";
    // The limit is read at each burst, so lowering it on the live component is enough. The 2 s
    // that follow clear the 30 coins still flying (0.5 + 0.9 = 1.4 s), which would otherwise be
    // counted with the new ones. No number is queued this time, so the expected 15 also needs a
    // draw of at least 15.
    coins->MaxCoinsCount = 15;
    f.driver.Advance(2);
    f.game()->PlayCollectCoinAnim(f.plot(0)->transform().position());
    EXPECT_EQ(coins->gameObject()->childCount(), 15u);
}

TEST(GameManager, BusyWorkersAreTakenAwayInTurn) {
    FieldTestScene f("", "1");  // two workers
    auto* game = f.game();
    ASSERT_EQ(game->workers.size(), 2u);
    auto* point = f.driver.Find("Plot0/posTargetWorker/Point0");
    std::vector<gushwell::WorkerManager*> sent;
    // Five requests with two workers go 0, 1, 0, 1, 0. None is refused because its worker is busy;
    // the worker is simply given the new target.
    for (int i = 0; i < 5; ++i) sent.push_back(game->ReqWorkerAnim(point));
    const std::vector<gushwell::WorkerManager*> expected{game->workers[0].Get(), game->workers[1].Get(),
                                                         game->workers[0].Get(), game->workers[1].Get(),
                                                         game->workers[0].Get()};
    EXPECT_EQ(sent, expected);
    // The index names the worker to be sent next: after five requests it is 5 mod 2 = 1. It still
    // holds 1 when the list is emptied below, so an empty list has to be caught before the index
    // is used.
    EXPECT_EQ(game->workerChangeNow, 1);
    game->workers.clear();
    EXPECT_EQ(game->ReqWorkerAnim(point), nullptr) << "no worker, no crash";
}

TEST(GameManager, APauseAndReturnThroughTheAppEventsMovesTheTimersOn) {
    FieldTestScene f(Pump(0, "1", "mining", 5000) + "," + Pump(1, "2", "finished", 700));
    auto* game = f.game();
    f.driver.engine().SetPause(true);
    f.driver.Frames(1);
    EXPECT_TRUE(game->minimazeApp);
    EXPECT_TRUE(gw::PlayerPrefs::HasKey(GameManager::kDateMinimazeKey));
    // Read after the paused frame, so that whatever that frame counts down is not taken for part
    // of the absence.
    const double left0 = f.plot(0)->currenttime, left1 = f.plot(1)->currenttime;
    // Moves the clock without running frames, as when the app is suspended. The plots' own
    // countdown sees nothing of these 300 s; only the catch-up on regained focus can take them
    // off.
    f.driver.clock().AdvanceSeconds(300);
    f.driver.engine().SetPause(false);
    f.driver.engine().SetFocus(false);
    f.driver.engine().SetFocus(true);
    f.driver.Frames(1);
    EXPECT_FALSE(game->minimazeApp);
    EXPECT_FALSE(gw::PlayerPrefs::HasKey(GameManager::kDateMinimazeKey));
    // The stored time has whole seconds: the measured absence may be up to a second longer.
    EXPECT_LE(f.plot(0)->currenttime, left0 - 300);
    // Of the 1.1 s of slack, one second is for the stored time's missing fraction and 0.1 s for
    // the countdown of the frame just run.
    EXPECT_GE(f.plot(0)->currenttime, left0 - 301.1);
    EXPECT_LE(f.plot(1)->currenttime, left1 - 300) << "every plot, whatever its state";
    EXPECT_GE(f.plot(1)->currenttime, left1 - 301.1);
    // The measured absence can be 300 or 301 s, so only the digits common to both are looked for.
    EXPECT_TRUE(f.log.Contains("Away for 30"));
}

TEST(GameManager, TheTimeAwayDecidesBetweenNothingCatchUpAndReload) {
    struct Away {
        int64_t seconds;
        double movedBy;  // -1: the field is fetched again
    };
    // Both limits are tested from each side: under 60 s nothing happens, from 60 to 900 s
    // inclusive the timers move by the full absence, and from 901 s the field is fetched again. At
    // -600 the clock has gone back while away, and that must not add time to a pump.
    for (const Away& a : {Away{30, 0}, Away{59, 0}, Away{60, 60}, Away{300, 300}, Away{900, 900}, Away{901, -1},
                          Away{1200, -1}, Away{-600, 0}}) {
        SCOPED_TRACE(a.seconds);
        // A finished pump does not count down, so its 5000 s survive the load unchanged and the
        // results can be compared exactly.
        FieldTestScene f(Pump(0, "1", "finished", 5000));
        auto* game = f.game();
        // Paused at a whole second, back exactly `seconds` later.
        const int64_t now = f.driver.clock().UtcNowMilliseconds() / 1000 * 1000;
        f.driver.clock().Set(now - a.seconds * 1000);
        // The handlers are called directly and no frame runs between them, so the absence is
        // exactly the difference between the two clock settings.
        game->OnApplicationPause(true);
        f.driver.clock().Set(now);
        game->OnApplicationFocus(true);
        if (a.movedBy >= 0)
            EXPECT_DOUBLE_EQ(f.plot(0)->currenttime, 5000 - a.movedBy);
        else
            EXPECT_DOUBLE_EQ(f.plot(0)->currenttime, 5000) << "a reload moves no timer";
        // The stored time is removed whatever the outcome. If it stayed, a later focus without a
        // pause would measure from this old moment.
        EXPECT_FALSE(gw::PlayerPrefs::HasKey(GameManager::kDateMinimazeKey));
    }
}

TEST(GameManager, FocusWithoutAPauseOrWithAnUnreadableTimeChangesNothing) {
    FieldTestScene f(Pump(0, "1", "mining", 5000));
    const double left = f.plot(0)->currenttime;
    f.driver.engine().SetFocus(false);
    f.driver.engine().SetFocus(true);
    f.driver.Frames(1);
    EXPECT_NEAR(f.plot(0)->currenttime, left, 0.05);
    f.driver.engine().SetPause(true);
    f.driver.Frames(1);
    // Overwrites the time the pause has just stored, so the return finds a key that is present but
    // cannot be read as a date.
    gw::PlayerPrefs::SetString(GameManager::kDateMinimazeKey, "yesterday-ish");
    f.driver.engine().SetPause(false);
    f.driver.engine().SetFocus(false);
    f.driver.engine().SetFocus(true);
    f.driver.Frames(1);
    // The margin covers only the few frames run since the first reading; an absence worked out
    // from the bad text would exceed it.
    EXPECT_NEAR(f.plot(0)->currenttime, left, 0.1);
    EXPECT_TRUE(f.log.Contains("no date"));
}

}  // namespace
