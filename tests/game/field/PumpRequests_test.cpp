// The field scene's side of the pump requests, over HTTP to the fake game
// server: claims, fees and purchases tapped as a player would, and the field
// fetched again after a long stay in the background.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/world/WorldTapSystem.h"
#include "game/camera/CameraManager.h"
#include "game/field/CollectCoinsAnim.h"
#include "game/field/GameManager.h"
#include "game/field/MachineManager.h"
#include "game/field/UIBuyMachineButton.h"
#include "game/field/UIGameManager.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/field/FieldTestScene.h"
#include "tests/support/SessionTestBed.h"

using gushwell::DatabaseManager;
using gushwell::GameManager;
using gushwell::MachineManager;
using State = gushwell::MachineManager::StateMine;
using gw::test::FakeReply;
using gw::test::Pump;
using gw::test::SessionTestBed;

namespace {

// The data string is spliced in as raw JSON, so it must already be valid: Reply("[]") gives
// {"status":"success","message":"ok","data":[]}.
std::string Reply(const std::string& data) { return R"({"status":"success","message":"ok","data":)" + data + "}"; }

// With a balance key added to a pump record.
std::string With(std::string record, const std::string& extra) {
    // Drops the record's closing brace and writes it again after the extra key, so {"a":1} with
    // "b":2 becomes {"a":1,"b":2}. The record must therefore end in its brace and hold at least
    // one key, or the added comma would make the JSON invalid.
    record.pop_back();
    return record + "," + extra + "}";
}

// A signed-in player standing in the field f-1. The bed is built from Options() before the
// constructor body runs, so the stored token and the tutorial flags are in place by the time of
// the sign-in. Tap() is for objects in the world and Click() for those on a canvas.
struct SignedInField {
    SessionTestBed bed{Options()};
    static gw::test::SessionTestBedOptions Options() {
        gw::test::SessionTestBedOptions o;
        o.prefs = {{"auth-token", "refresh-1"}};
        // Been through both tutorials: their shades would take the taps.
        o.intPrefs = {{"TutorialMenuDisplay", 1}, {"TutorialGameDisplay", 1}};
        return o;
    }

    explicit SignedInField(const std::string& pumps) {
        // The map's own requests (field list, banners) get an empty list.
        bed.server.SetDefaultReply(FakeReply::Json(200, Reply("[]")));
        EXPECT_TRUE(bed.SignInFromStoredToken(R"({"gameId":"77","uid":"u-1","username":"Ann"})"));
        // This route has to be set before the region is opened, otherwise the empty default list
        // would answer the fetch. The pumps argument is a comma-separated run of records placed
        // between the brackets, so "" gives a field without pumps.
        bed.server.Route("GET", "/fields/f-1", FakeReply::Json(200, Reply(R"({"uid":"f-1","name":"Red Mesa","pump":[)" + pumps + "]}")));
        session()->OpenGetMiningRegion("f-1", "Mining 3");
        EXPECT_TRUE(bed.driver->RunUntilScene("Mining 3", 6));
        bed.driver->Advance(1.0);  // the opening transition
    }
    DatabaseManager* session() const { return bed.session(); }
    // Looked up again on each call, because a reload of the scene replaces the manager. It can be
    // empty while scenes change.
    GameManager* game() const { return GameManager::instance.Get(); }
    MachineManager* plot(int i) const { return bed.driver->Find<MachineManager>("Plot" + std::to_string(i)); }
    bool Tap(const std::string& path) { return gw::WorldTapSystem::PressAndRelease(bed.driver->Find(path)); }
    bool Click(const std::string& path) { return gw::Ui::Click(bed.driver->Find(path)) == gw::Ui::Result::Done; }
    bool Loading() const { return bed.driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel"); }
};

TEST(PumpRequests, AClaimPostsAnEmptyFormPlaysItsEffectAndTakesTheRecordLater) {
    SignedInField f(Pump(0, "1", "finished"));
    // Starts at a value other than the 12.5 of the reply, so the wait below can't succeed before
    // the reply has been taken in.
    f.session()->balanceGwelUSDC = 10;
    // The claim's balance arrives as currentBalanceGame and lands in balanceGwelUSDC. The fee and
    // purchase replies use currentBalance, which lands in balanceUSDC.
    f.bed.server.Route("POST", "/pumps/v5/claim/p-0",
                       FakeReply::Json(200, Reply(With(Pump(0, "1", "mining", 3600), R"("currentBalanceGame":12.5)"))));
    ASSERT_TRUE(f.Tap("Plot0/ClaimMoneyObj"));
    EXPECT_TRUE(f.Loading());
    // Frames must run until the server has seen the request; only then is there a first entry to
    // read.
    ASSERT_TRUE(f.bed.RunUntilRequests("/pumps/v5/claim/p-0", 1));
    const auto post = f.bed.RequestsTo("/pumps/v5/claim/p-0")[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, "");
    // The balance changes when the reply is handled, so this wait marks the zero point for the
    // timings that follow.
    ASSERT_TRUE(f.bed.driver->RunUntil([&] { return f.session()->balanceGwelUSDC == 12.5; }, 3));
    EXPECT_EQ(f.bed.driver->audio().PlayCount("claim"), 1u);
    // The claim object goes away with the reply, while the plot itself still counts as finished.
    EXPECT_FALSE(f.bed.driver->IsActive("Plot0/ClaimMoneyObj"));
    EXPECT_GE(f.game()->collectCoinsAnim->gameObject()->childCount(), 15u) << "the coin burst";
    EXPECT_NE(f.bed.driver->Find("OilBarrels"), nullptr) << "barrels to the idle truck";
    // The pump's new record 1.1 s after the reply, the loading panel up until then.
    f.bed.driver->Advance(1.0);
    EXPECT_EQ(f.plot(0)->GetStateNow(), State::Finished);
    EXPECT_TRUE(f.Loading());
    // 1.0 + 0.2 = 1.2 s, just past the 1.1 s delay. The two sets of checks bracket it, so a delay
    // moved below 1.0 s or above 1.2 s fails here.
    f.bed.driver->Advance(0.2);
    EXPECT_EQ(f.plot(0)->GetStateNow(), State::Mining);
    EXPECT_FALSE(f.Loading());
}

TEST(PumpRequests, MaintenanceAndOverhaulGoThroughTheirFeePanels) {
    // The first argument of Pump gives both the plot and the uid: 1 is Plot1 and p-1, 2 is Plot2
    // and p-2.
    SignedInField f(Pump(1, "2", "need_maintenance") + "," + Pump(2, "3", "need_overhaul"));
    f.session()->balanceUSDC = 100;
    f.bed.server.Route("POST", "/pumps/v5/maintenance/p-1",
                       FakeReply::Json(200, Reply(With(Pump(1, "2", "mining"), R"("currentBalance":75)"))));
    f.bed.server.Route("POST", "/pumps/v5/overhaul/p-2",
                       FakeReply::Json(200, Reply(With(Pump(2, "3", "mining"), R"("currentBalance":74.75)"))));
    ASSERT_TRUE(f.Tap("Plot1/MaintenanceObj"));
    EXPECT_EQ(f.bed.RequestsTo("/pumps/v5/maintenance/p-1").size(), 0u) << "nothing before the confirmation";
    ASSERT_TRUE(f.Click("Canvas/MaintenanceOilPanel/MaintenanceButton"));
    EXPECT_FALSE(f.bed.driver->IsActive("Canvas/MaintenanceOilPanel"));
    ASSERT_TRUE(f.bed.RunUntilRequests("/pumps/v5/maintenance/p-1", 1));
    // The new state shows that the reply has been applied, so the balance and the sound are read
    // only after it.
    ASSERT_TRUE(f.bed.driver->RunUntil([&] { return f.plot(1)->GetStateNow() == State::Mining; }, 3));
    EXPECT_EQ(f.session()->balanceUSDC, 75);
    EXPECT_EQ(f.bed.driver->audio().PlayCount("maintenance"), 1u);

    ASSERT_TRUE(f.Tap("Plot2/OverhaulObj"));
    // The label rounds where the balance does not: a fee of 0.25 reads 0.3, while the balance goes
    // from 75 to 74.75.
    EXPECT_EQ(f.bed.driver->Find<gw::Text>("Canvas/OverhaulOilPanel/OverhaulOilPrice")->text(), "0.3");
    ASSERT_TRUE(f.Click("Canvas/OverhaulOilPanel/OverhaulButton"));
    ASSERT_TRUE(f.bed.RunUntilRequests("/pumps/v5/overhaul/p-2", 1));
    ASSERT_TRUE(f.bed.driver->RunUntil([&] { return f.plot(2)->GetStateNow() == State::Mining; }, 3));
    EXPECT_EQ(f.bed.driver->audio().PlayCount("repair"), 1u);
    EXPECT_EQ(f.session()->balanceUSDC, 74.75);
}

TEST(PumpRequests, AnEmptyPlotBuysThroughTheShopOfItsTerritoryOnce) {
    SignedInField f("");
    // The codes 2 and 6 decide which shop rows light up, oilsBuy2 and oilsBuy6. The uids, s-2 and
    // s-6, are what the purchase address is made of.
    f.bed.server.Route("GET", "/pumps/",
                       FakeReply::Json(200, Reply(R"([{"envCode":"2","uid":"s-2","price":2500,"name":"Jack"},
                                                        {"envCode":"6","uid":"s-6","price":40,"name":"Nodder"}])")));
    // The reply places the pump in plot 5, the one tapped, under the uid "new". The 60 checked at
    // the end comes from this reply, as the test sets no balance of its own.
    f.bed.server.Route("POST", "/pumps/v5/buy/s-6",
                       FakeReply::Json(200, Reply(With(Pump(5, "6", "mining", 3600, 3600, "new"), R"("currentBalance":60)"))));
    ASSERT_TRUE(f.Tap("Plot5/buyMiningOil"));
    ASSERT_TRUE(f.bed.RunUntilRequests("/pumps/", 1));
    EXPECT_EQ(f.bed.RequestsTo("/pumps/")[0].target, "/pumps/?territory=land");
    // The rows appear only once the list has arrived, so a click made before this wait would find
    // nothing to press.
    ASSERT_TRUE(f.bed.driver->RunUntil([&] { return f.bed.driver->IsActive("Canvas/BuyOilPanel/oilsBuy/oilsBuy6"); }, 3));
    // Two confirmations opened, one purchase.
    ASSERT_TRUE(f.Click("Canvas/BuyOilPanel/oilsBuy/oilsBuy2"));
    // Opening a second row must replace the first as the pending purchase. If both stayed bound,
    // the one confirmation would also buy s-2.
    ASSERT_TRUE(f.Click("Canvas/BuyOilPanel/oilsBuy/oilsBuy6"));
    ASSERT_TRUE(f.Click("Canvas/confirmOilPanel/ConfirmBuyMachine"));
    ASSERT_TRUE(f.bed.RunUntilRequests("/pumps/v5/buy/s-6", 1));
    ASSERT_TRUE(f.bed.driver->RunUntil([&] { return f.plot(5)->HasPump(); }, 3));
    // Leaves time for a stray second purchase to reach the server before the requests are counted.
    f.bed.driver->Advance(0.5);
    const auto buys = f.bed.RequestsTo("/pumps/v5/buy/s-6");
    ASSERT_EQ(buys.size(), 1u);
    // The location is the plot's number and userFieldUid the uid of the field that was opened.
    EXPECT_EQ(buys[0].body, "location=5&userFieldUid=f-1");
    EXPECT_TRUE(f.bed.RequestsTo("/pumps/v5/buy/s-2").empty());
    EXPECT_EQ(f.plot(5)->idMachine(), "new");
    EXPECT_FALSE(f.bed.driver->IsActive("Plot5/buyMiningOil"));
    EXPECT_EQ(f.bed.driver->audio().PlayCount("success"), 1u);
    EXPECT_EQ(f.session()->balanceUSDC, 60);
}

TEST(PumpRequests, APurchaseAnsweredWith440ShowsTheAccountInUsePanel) {
    SignedInField f("");
    f.bed.server.Route("GET", "/pumps/", FakeReply::Json(200, Reply(R"([{"envCode":"2","uid":"s-2","price":1,"name":"J"}])")));
    // The purchase is refused with status 440. The panel that must answer it belongs to the
    // session's canvas, not to the field's, and the plot must stay empty.
    f.bed.server.Route("POST", "/pumps/v5/buy/s-2", FakeReply::Json(440, R"({"status":"error","message":"elsewhere"})"));
    ASSERT_TRUE(f.Tap("Plot0/buyMiningOil"));
    ASSERT_TRUE(f.bed.driver->RunUntil([&] { return f.bed.driver->IsActive("Canvas/BuyOilPanel/oilsBuy/oilsBuy2"); }, 3));
    ASSERT_TRUE(f.Click("Canvas/BuyOilPanel/oilsBuy/oilsBuy2"));
    ASSERT_TRUE(f.Click("Canvas/confirmOilPanel/ConfirmBuyMachine"));
    ASSERT_TRUE(f.bed.driver->RunUntil(
        [&] { return f.bed.driver->IsActive("DatabaseManager/SessionCanvas/AccountCollidePanel"); }, 3));
    EXPECT_FALSE(f.plot(0)->HasPump());
}

TEST(PumpRequests, TwentyMinutesAwayFetchTheFieldAgainAndReloadItsScene) {
    SignedInField f(Pump(0, "1", "mining", 5000));
    // Entering the field has already fetched it, so the refetch is recognised as one more than
    // this count.
    const size_t fetches = f.bed.RequestsTo("/fields/f-1").size();
    // Kept only to compare addresses. It must not be dereferenced after the reload, when the
    // manager it points to has been replaced.
    auto* before = f.game();
    f.bed.driver->engine().SetPause(true);
    f.bed.driver->Frames(1);
    // 1200 s is twenty minutes. The clock jumps while the engine is paused, so the whole absence
    // falls between the pause and the return.
    f.bed.driver->clock().AdvanceSeconds(1200);
    f.bed.driver->engine().SetPause(false);
    f.bed.driver->engine().SetFocus(false);
    f.bed.driver->engine().SetFocus(true);
    ASSERT_TRUE(f.bed.RunUntilRequests("/fields/f-1", fetches + 1));
    ASSERT_TRUE(f.bed.driver->RunUntil([&] { return f.game() && f.game() != before; }, 6)) << "the scene reloaded";
    EXPECT_EQ(gushwell::LoadingScene::GetSceneName(), "Mining 3");
}

TEST(PumpRequests, TheGuestPostsNoPumpAction) {
    gw::test::FieldTestScene f(Pump(0, "1", "finished"), "3", true);
    const size_t clicks = f.Played("ButtonMainGame");
    ASSERT_TRUE(gw::WorldTapSystem::PressAndRelease(f.driver.Find("Plot0/ClaimMoneyObj")));
    EXPECT_EQ(f.Played("ButtonMainGame"), clicks + 1) << "the tap still clicks";
    // A signed-in claim raises the loading panel at the tap, so for the guest its absence stands
    // for no request being started.
    EXPECT_FALSE(f.driver.IsActive("DatabaseManager/SessionCanvas/LoadingPanel"));
    EXPECT_TRUE(f.game()->cam->_isMovingCamera);
    // The guest's shop is the built-in list of fifteen, and buying only plays the success clip.
    ASSERT_TRUE(gw::WorldTapSystem::PressAndRelease(f.driver.Find("Plot4/buyMiningOil")));
    for (const auto& row : f.ui()->oilsBuy) EXPECT_TRUE(row->gameObject()->activeSelf()) << row->envCode;
    // The last of the fifteen rows has index 14 and uid 15, one above its index.
    EXPECT_EQ(f.ui()->oilsBuy[14]->Uid, "15");
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/BuyOilPanel/oilsBuy/oilsBuy3")), gw::Ui::Result::Done);
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/confirmOilPanel/ConfirmBuyMachine")), gw::Ui::Result::Done);
    EXPECT_EQ(f.Played("success"), 1u);
    EXPECT_FALSE(f.plot(4)->HasPump());
    EXPECT_FALSE(f.driver.IsActive("DatabaseManager/SessionCanvas/LoadingPanel"));
}

}  // namespace
