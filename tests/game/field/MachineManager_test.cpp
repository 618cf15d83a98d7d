/*
 * Follows a pump from its record's condition word to what the player sees and hears: its state,
 * model, marker, timer panel, worker and sounds. The condition sets the state, and entering a
 * state shows its marker and, for mining, starts the hum and sends a worker. From then on the
 * countdown, the action effects and taps on the markers drive the plot. The scene's constructor
 * has already run about a second of game time before a test's first check, so short countdowns are
 * well under way by then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/WorldTapSystem.h"
#include "game/camera/CameraManager.h"
#include "game/field/WorkerManager.h"
#include "game/foundation/SoundManager.h"
#include "tests/game/field/FieldTestScene.h"

using gushwell::MachineManager;
using State = gushwell::MachineManager::StateMine;
using gw::test::FieldTestScene;
using gw::test::Pump;

namespace {

TEST(MachineManager, CountdownTextFollowsTheRoundedSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {90061, "1d 1h 1m"},   {86400, "1d 0h 0m"}, {86399.9996, "1d 0h 0m"}, {86399, "23h 59m"},
        {7199, "1h 59m"},      {3600, "1h 0m"},     {3599.9996, "1h 0m"},     {3599, "59m 59s"},
        {61, "1m 1s"},         {60, "1m 0s"},       {59.9996, "1m 0s"},       {59.4, "59s"},
        {9.4, "9s"},           {0, "0s"},           {-0.01, "0s"},
        {std::numeric_limits<double>::quiet_NaN(), "0s"}, {std::numeric_limits<double>::infinity(), "0s"},
    };
    // Negative, NaN and infinite times must all read "0s". They have to be caught before the
    // conversion to whole numbers, which C++ leaves undefined for NaN and infinity.
    for (const auto& c : cases) EXPECT_EQ(MachineManager::GetRemainingTime(c.seconds), c.text) << c.seconds;
}

TEST(MachineManager, ARecordOfMixedConditionsBuildsItsModelsAndMarkers) {
    // The env codes include 0 and 14, the first and last of the 15 models. "resting" is no known
    // condition: such a word keeps the state the plot has, which for a new pump is Mining.
    FieldTestScene f(Pump(0, "3", "mining") + "," + Pump(1, "0", "finished") + "," + Pump(2, "14", "need_maintenance") +
                     "," + Pump(3, "7", "need_overhaul") + "," + Pump(4, "2", "resting"));
    struct Expect {
        int plot;
        int model;
        State state;
        const char* marker;
    };
    for (const Expect& e : {Expect{0, 3, State::Mining, "CountdownShowObj"}, Expect{1, 0, State::Finished, "ClaimMoneyObj"},
                            Expect{2, 14, State::Maintenance, "MaintenanceObj"},
                            Expect{3, 7, State::Overhaul, "OverhaulObj"},
                            Expect{4, 2, State::Mining, "CountdownShowObj"}}) {
        SCOPED_TRACE(e.plot);
        auto* p = f.plot(e.plot);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetStateNow(), e.state);
        EXPECT_EQ(p->idMachine(), "p-" + std::to_string(e.plot));
        EXPECT_FALSE(f.Shown(e.plot, "buyMiningOil"));
        // Goes through all 15 models, so a second model left visible on the same plot would be
        // noticed as well.
        for (int m = 0; m < 15; ++m)
            EXPECT_EQ(f.Shown(e.plot, "machineObject/Model" + std::to_string(m)), m == e.model) << "model " << m;
        for (const char* marker : {"CountdownShowObj", "ClaimMoneyObj", "MaintenanceObj", "OverhaulObj"})
            EXPECT_EQ(f.Shown(e.plot, marker), std::string(marker) == e.marker) << marker;
    }
    EXPECT_FLOAT_EQ(f.plot(2)->maintenanceFee, 25.0f);
    EXPECT_FLOAT_EQ(f.plot(3)->overhaulFee, 0.25f);
    // Empty plots show only their buy marker.
    EXPECT_FALSE(f.plot(5)->HasPump());
    EXPECT_TRUE(f.Shown(5, "buyMiningOil"));
    EXPECT_FALSE(f.Shown(5, "machineObject/Model0"));
    // The two are plot 0 and plot 4, whose unknown condition also ran the mining entry.
    EXPECT_EQ(f.driver.audio().PlayingCount("machine"), 2u) << "both mining pumps hum";
    // Their sources are in the sound service's loop registry: muting stops them.
    gushwell::SoundManager::instance->SetSoundMute(true);
    EXPECT_EQ(f.driver.audio().PlayingCount("machine"), 0u);
    // Muting must not drop the loops from the registry: unmuting has to bring back both hums
    // without any plot entering its state again.
    gushwell::SoundManager::instance->SetSoundMute(false);
    EXPECT_EQ(f.driver.audio().PlayingCount("machine"), 2u);
}

TEST(MachineManager, TheCountdownRunsOnTheDeviceAndFinishesTheFrameAfterZero) {
    // The pump starts with 4 s left of a 6 s cycle. Loading the scene uses up a little over one of
    // them (the 1 s wait for the opening transition and a few frames), which is why just under 3 s
    // remain at the first check.
    FieldTestScene f(Pump(0, "1", "mining", 4, 6));
    auto* p = f.plot(0);
    auto* text = f.driver.Find<gw::Text>("Canvas/PumpTimers/Plot0/TimerPlayPanel/timeCountdown");
    auto* fill = f.driver.Find<gw::Image>("Canvas/PumpTimers/Plot0/TimerPlayPanel/CountdownImg");
    ASSERT_TRUE(text && fill);
    EXPECT_TRUE(f.driver.IsActive("Canvas/PumpTimers/Plot0/TimerPlayPanel"));
    EXPECT_GT(p->currenttime, 2.9);
    EXPECT_LT(p->currenttime, 3.0);
    EXPECT_EQ(text->text(), "2s") << "whole seconds left";
    // The fill is the share of the cycle already done, so it grows as the time runs down: with
    // 2.95 s left it is (6 - 2.95) / 6, about 0.51.
    EXPECT_NEAR(fill->fillAmount(), (6 - p->currenttime) / 6, 1e-5);
    while (p->currenttime > 0) f.driver.Frames(1);
    // A frame takes its time off, and only the following frame sees that none is left. The text
    // therefore gets to show "0s" once before the pump finishes.
    EXPECT_EQ(p->GetStateNow(), State::Mining) << "the frame that reaches zero still mines";
    EXPECT_EQ(text->text(), "0s");
    f.driver.Frames(1);
    EXPECT_EQ(p->GetStateNow(), State::Finished);
    EXPECT_TRUE(f.Shown(0, "ClaimMoneyObj"));
    EXPECT_FALSE(f.Shown(0, "CountdownShowObj"));
    EXPECT_EQ(f.driver.audio().PlayingCount("machine"), 0u);
    // The panel fades out over several frames after the state has changed, so it may not be
    // checked straight away.
    f.driver.Frames(30);
    EXPECT_FALSE(f.driver.IsActive("Canvas/PumpTimers/Plot0/TimerPlayPanel")) << "the panel's out tween hides it";
}

TEST(MachineManager, MiningWithNoTimeLeftSendsAWorkerAndFinishesAtOnce) {
    FieldTestScene f(Pump(0, "4", "mining", 0));
    auto* p = f.plot(0);
    auto* worker = p->worker.Get();
    ASSERT_NE(worker, nullptr) << "mining sent a worker";
    // The worker goes to the point that carries the model's number: model 4, Point4.
    EXPECT_EQ(worker->targetMove.Get(), f.driver.Find(f.PlotPath(0, "posTargetWorker/Point4")));
    EXPECT_EQ(p->GetStateNow(), State::Finished) << "finished on the first frame";
    // The plot keeps its reference to the worker after finishing. Whether the worker is taken is
    // told by isWork, not by the reference being null.
    EXPECT_FALSE(worker->isWork) << "and the worker set free";
    EXPECT_TRUE(f.Shown(0, "ClaimMoneyObj"));
    EXPECT_EQ(f.driver.audio().PlayingCount("machine"), 0u);
    // The finish is checked before the text is written, so a pump that starts at zero skips the
    // "0s" that a normal countdown ends on.
    EXPECT_EQ(f.driver.Find<gw::Text>("Canvas/PumpTimers/Plot0/TimerPlayPanel/timeCountdown")->text(), "")
        << "the text was never refreshed";
}

TEST(MachineManager, AnUnknownConditionKeepsTheStateAndRunsItsEntryAgain) {
    FieldTestScene f(Pump(0, "1", "mining", 500));
    auto* p = f.plot(0);
    auto* first = p->worker.Get();
    // The words are compared exactly, so "Mining" counts as unknown. The state stays, yet its
    // entry runs again and asks for another worker, and the times are taken over all the same: the
    // last argument becomes the time left.
    p->SetData(1, 1, 1, 1, 1, "Mining", 600, 400);  // case matters
    EXPECT_EQ(p->GetStateNow(), State::Mining);
    EXPECT_NE(p->worker.Get(), first) << "a second worker was sent";
    EXPECT_DOUBLE_EQ(p->currenttime, 400);
    p->SetData(1, 1, 1, 1, 1, "need_overhaul", 600, 400);
    EXPECT_EQ(p->GetStateNow(), State::Overhaul);
    EXPECT_TRUE(f.Shown(0, "OverhaulObj"));
    // A countdown that runs out does hide this marker, but a new condition through SetData does
    // not, so after such a change two markers can be up at once.
    EXPECT_TRUE(f.Shown(0, "CountdownShowObj")) << "no entry action hides another state's marker";
    p->SetData(1, 1, 1, 1, 1, "", 600, 400);
    EXPECT_EQ(p->GetStateNow(), State::Overhaul);
}

TEST(MachineManager, ActionEffectsPlayTheirClipHideTheirMarkerAndLeaveTheState) {
    FieldTestScene f(Pump(0, "1", "finished") + "," + Pump(1, "2", "need_maintenance") + "," +
                     Pump(2, "3", "need_overhaul"));
    f.plot(0)->CallbackConditionPool("claim");
    EXPECT_EQ(f.Played("claim"), 1u);
    EXPECT_FALSE(f.Shown(0, "ClaimMoneyObj"));
    EXPECT_EQ(f.plot(0)->claimCoin->playCount(), 1);
    // The effect alone does not move the pump on: its marker is gone while the state is still
    // Finished.
    EXPECT_EQ(f.plot(0)->GetStateNow(), State::Finished);
    f.plot(1)->CallbackConditionPool("maintenance");
    EXPECT_EQ(f.Played("maintenance"), 1u);
    EXPECT_FALSE(f.Shown(1, "MaintenanceObj"));
    EXPECT_EQ(f.plot(1)->repairSmoke->playCount(), 1);
    // The action word and the clip differ here: "overhaul" plays the clip "repair", while "repair"
    // as an action is unknown, as the last step shows.
    f.plot(2)->CallbackConditionPool("overhaul");
    EXPECT_EQ(f.Played("repair"), 1u);
    EXPECT_FALSE(f.Shown(2, "OverhaulObj"));
    // Counts every audio event, not one clip, so a sound of any name would be noticed.
    const size_t events = f.driver.audio().events().size();
    f.plot(2)->CallbackConditionPool("repair");
    EXPECT_EQ(f.driver.audio().events().size(), events) << "an unknown word does nothing";
}

TEST(MachineManager, TapTargetsActOnlyInTheirStateAndNotOverTheUi) {
    FieldTestScene f(Pump(0, "1", "mining", 500) + "," + Pump(1, "2", "need_maintenance"));
    // The result says only that the object received the tap, not that anything came of it. Taps
    // that are meant to be ignored return true as well, so each is followed by a check of its
    // effect.
    auto tap = [&](int plot, const char* marker) {
        return gw::WorldTapSystem::PressAndRelease(f.driver.Find(f.PlotPath(plot, marker)));
    };
    // The countdown marker toggles the timer panel: first tap out, second in.
    ASSERT_TRUE(tap(0, "CountdownShowObj"));
    EXPECT_EQ(f.Played("ButtonMainGame"), 1u);
    // Hiding takes the length of the out tween, hence the frames. The second tap shows the panel
    // at once and needs none.
    f.driver.Frames(30);
    EXPECT_FALSE(f.driver.IsActive("Canvas/PumpTimers/Plot0/TimerPlayPanel"));
    ASSERT_TRUE(tap(0, "CountdownShowObj"));
    EXPECT_TRUE(f.driver.IsActive("Canvas/PumpTimers/Plot0/TimerPlayPanel"));
    EXPECT_TRUE(f.game()->cam->_isMovingCamera) << "the camera glides to the marker";

    // A marker of another state: nothing, not even the click.
    f.driver.Find(f.PlotPath(0, "MaintenanceObj"))->SetActive(true);
    const size_t clicks = f.Played("ButtonMainGame");
    ASSERT_TRUE(tap(0, "MaintenanceObj"));
    EXPECT_EQ(f.Played("ButtonMainGame"), clicks);
    EXPECT_FALSE(f.driver.IsActive("Canvas/MaintenanceOilPanel"));

    // The maintenance marker opens its fee panel...
    ASSERT_TRUE(tap(1, "MaintenanceObj"));
    EXPECT_TRUE(f.driver.IsActive("Canvas/MaintenanceOilPanel"));
    EXPECT_EQ(f.driver.Find<gw::Text>("Canvas/MaintenanceOilPanel/MaintenanceOilPrice")->text(), "25");
    // The panel serves all plots, so the tapped plot's number is kept here for the action that
    // follows.
    EXPECT_EQ(f.ui()->cleanIndex, 1);
    // ...and while it is up, the pointer is over the UI: taps on the world do nothing.
    f.input().InjectMouseMove({540, 960});
    // The pointer's new place is taken in during a frame; until then the check for the UI would
    // use the old one.
    f.driver.Frames(1);
    ASSERT_TRUE(f.game()->IsPointerOverUI());
    const size_t before = f.Played("ButtonMainGame");
    ASSERT_TRUE(tap(0, "CountdownShowObj"));
    EXPECT_EQ(f.Played("ButtonMainGame"), before);
    // So does a camera drag in progress.
    f.ui()->MaintenanceOilPanel->SetActive(false);
    f.driver.Frames(1);
    // With the panel closed the pointer is free again, so only the drag flag can be what stops the
    // next tap.
    ASSERT_FALSE(f.game()->IsPointerOverUI());
    f.game()->cam->isDragCam = true;
    ASSERT_TRUE(tap(0, "CountdownShowObj"));
    EXPECT_EQ(f.Played("ButtonMainGame"), before);
}

TEST(MachineManager, TheEmptyPlotOpensTheShopForItsPlotOnRelease) {
    FieldTestScene f;
    ASSERT_TRUE(gw::WorldTapSystem::PressAndRelease(f.driver.Find("Plot3/buyMiningOil")));
    EXPECT_TRUE(f.driver.IsActive("Canvas/BuyOilPanel"));
    EXPECT_EQ(f.ui()->selectIndex, 3);
    // The shop is still open from the first tap, but no frame has run and the pointer was not
    // moved onto it, so this tap gets through and replaces the remembered plot.
    ASSERT_TRUE(gw::WorldTapSystem::PressAndRelease(f.driver.Find("Plot5/buyMiningOil")));
    EXPECT_EQ(f.ui()->selectIndex, 5) << "the last tapped plot is bought for";
}

}  // namespace
