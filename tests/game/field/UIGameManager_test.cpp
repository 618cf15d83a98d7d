/*
 * Drives the field's interface in a loaded scene and checks both what the player reads and what
 * stays bound behind the buttons. The shop tests first hand a parsed list to SetBuyMachineList,
 * which fills the rows by their code; a row then opens the confirmation, and confirming or
 * cancelling ends it. The pending row lives in two places, uiBuyMachine and an extra listener on
 * the confirm button, and these have to change together. The fee panels are opened directly with a
 * fee, without a tap on a pump. The last tests cover the opening of a field, the way back to the
 * map and the territory.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/field/MaintenanceMachine.h"
#include "game/field/UIBuyMachineButton.h"
#include "game/foundation/CostLines.h"
#include "game/loader/LoadingScene.h"
#include "tests/game/field/FieldTestScene.h"

using gushwell::UIBuyMachineButton;
using gushwell::UIGameManager;
using gw::test::FieldTestScene;
using gw::test::Pump;

namespace {

// The two formatters share a name but not their rules: prices are doubles rounded to two decimals,
// fees are floats that may keep one decimal, as 12.34 does with 12.3, or more, as 12.99 does. The
// ties 0.125 and 0.25 are exact in binary and go up, to 0.13 and 0.3; formatting that rounds ties
// to even would give 0.12 and 0.2. Negative zero must lose its sign.
TEST(UIGameManager, PricesAndFeesAreFormattedByTheirOwnRules) {
    const struct {
        double price;
        const char* text;
    } prices[] = {{1500, "1,500"}, {2500, "2,500"}, {1234.567, "1,234.57"}, {0.125, "0.13"}, {0, "0"}, {90, "90"}};
    for (const auto& p : prices) EXPECT_EQ(UIBuyMachineButton::FormatBalance2(p.price), p.text) << p.price;
    const struct {
        float fee;
        const char* text;
    } fees[] = {{25, "25"},      {0.25f, "0.3"},      {12.34f, "12.3"},   {0.05f, "0.05"}, {0.005f, "0.005"},
                {0.0005f, "0.0005"}, {1500, "1,500"}, {0.99f, "0.99"},   {12.99f, "12.99"}, {-0.0f, "0"}};
    for (const auto& f : fees) EXPECT_EQ(UIGameManager::FormatBalance2(f.fee), f.text) << f.fee;
}

// The list mixes the cases a reply can hold: a code as a string and as a number, code 2 twice,
// where the later entry "c" replaces "a", and code 99, which has no row and is skipped.
TEST(UIGameManager, AShopListFillsOnlyTheRowsItMatchesWithTheLastEntryPerCode) {
    FieldTestScene f;
    auto* ui = f.ui();
    ASSERT_EQ(ui->oilsBuy.size(), 15u);
    ui->SetBuyMachineList(gw::JsonNode::Parse(R"([
        {"envCode":"2","uid":"a","price":2500,"name":"Jack"},
        {"envCode":3,"uid":"b","price":0.125,"name":"Nodder"},
        {"envCode":"2","uid":"c","price":1500,"name":"Jack II"},
        {"envCode":"99","uid":"d","price":1,"name":"Nobody"}])")
                              .root);
    // A row's index is its code, so the fifteen rows stand for codes 0 to 14 and only 2 and 3 may
    // be showing.
    for (int env = 0; env < 15; ++env)
        EXPECT_EQ(ui->oilsBuy[static_cast<size_t>(env)]->gameObject()->activeSelf(), env == 2 || env == 3) << env;
    EXPECT_EQ(ui->oilsBuy[2]->Uid, "c");
    EXPECT_EQ(ui->oilsBuy[2]->priceText->text(), "1,500");
    EXPECT_EQ(ui->oilsBuy[2]->nameText->text(), "Jack II");
    EXPECT_EQ(ui->oilsBuy[3]->priceText->text(), "0.13");
    // A new list hides what it does not offer.
    ui->SetBuyMachineList(gw::JsonNode::Parse(R"([{"envCode":"5","uid":"e","price":7,"name":"Five"}])").root);
    EXPECT_FALSE(ui->oilsBuy[2]->gameObject()->activeSelf());
    EXPECT_TRUE(ui->oilsBuy[5]->gameObject()->activeSelf());
}

TEST(UIGameManager, TheConfirmButtonCarriesOnlyTheRowLastOpenedAndOnlyOnce) {
    FieldTestScene f;
    auto* ui = f.ui();
    ui->SetBuyMachineList(gw::JsonNode::Parse(R"([{"envCode":"1","uid":"one","price":1,"name":"A"},
                                                  {"envCode":"4","uid":"four","price":4,"name":"B"}])")
                              .root);
    ui->BuyOilPanel->SetActive(true);
    auto* confirm = ui->ConfirmBuyMachine.Get();
    // The scene has its own listeners on this button, so the counts below are taken relative to
    // this one instead of to zero.
    const size_t wiring = confirm->onClick.listenerCount();
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/BuyOilPanel/oilsBuy/oilsBuy1")), gw::Ui::Result::Done);
    EXPECT_TRUE(f.driver.IsActive("Canvas/confirmOilPanel"));
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/BuyOilPanel/oilsBuy/oilsBuy4")), gw::Ui::Result::Done);
    // The second row takes the place of the first: wiring + 1, not wiring + 2. With both bound, a
    // single confirmation would buy two pumps.
    EXPECT_EQ(confirm->onClick.listenerCount(), wiring + 1) << "one pending row";
    EXPECT_EQ(ui->uiBuyMachine.Get(), ui->oilsBuy[4].Get());
    ASSERT_EQ(gw::Ui::Click(confirm->gameObject()), gw::Ui::Result::Done);
    EXPECT_EQ(confirm->onClick.listenerCount(), wiring) << "confirming unbinds the row";
    EXPECT_FALSE(f.driver.IsActive("Canvas/confirmOilPanel"));
    EXPECT_FALSE(f.driver.IsActive("Canvas/BuyOilPanel")) << "the shop closes once bought";

    // Confirming closed the shop, so it is opened again by hand. The rows still hold the list set
    // at the start.
    ui->BuyOilPanel->SetActive(true);
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/BuyOilPanel/oilsBuy/oilsBuy1")), gw::Ui::Result::Done);
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/confirmOilPanel/CancelBuyMachine")), gw::Ui::Result::Done);
    EXPECT_EQ(confirm->onClick.listenerCount(), wiring);
    // Cancelling must clear the remembered row as well as its listener, or the two would disagree
    // about what is pending.
    EXPECT_FALSE(ui->uiBuyMachine);
    EXPECT_FALSE(f.driver.IsActive("Canvas/confirmOilPanel"));
    EXPECT_TRUE(f.driver.IsActive("Canvas/BuyOilPanel")) << "cancel goes back to the shop";
}

TEST(UIGameManager, VoucherShowsTheDiscountedPriceInItsColourAndDefaultRestoresIt) {
    FieldTestScene f;
    auto* row = f.ui()->oilsBuy[0].Get();
    row->SetDataButton("u", 100, "A");
    // The argument is the fraction taken off: 100 less a tenth is 90.
    row->VoucherDiscountButton(0.1f);
    EXPECT_EQ(row->priceText->text(), "90");
    EXPECT_EQ(row->priceText->color(), row->selectVoucher);
    // The discount changes only the label and its colour. Price keeps the full 100, so there is
    // still a value to go back to.
    EXPECT_DOUBLE_EQ(row->Price, 100);
    row->PriceDefaultButton();
    EXPECT_EQ(row->priceText->text(), "100");
    EXPECT_EQ(row->priceText->color(), glm::vec4(1.0f));
}

TEST(UIGameManager, FeePanelsShowTheFeeAndCloseOnConfirmOrCancel) {
    FieldTestScene f(Pump(0, "1", "need_maintenance"));
    auto* ui = f.ui();
    auto* target = f.driver.Find<gushwell::MaintenanceMachine>("Plot0/MaintenanceObj");
    ui->ShowMaintenancePanel(0, target, 0.25f);
    EXPECT_EQ(ui->MaintenanceOilPrice->text(), "0.3");
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/MaintenanceOilPanel/CancelSound")), gw::Ui::Result::Done);
    EXPECT_FALSE(f.driver.IsActive("Canvas/MaintenanceOilPanel"));
    // No pump is passed here, so the confirm click further down has to cope with a null target and
    // still close the panel.
    ui->ShowOverhaulPanel(0, nullptr, 12.34f);
    EXPECT_EQ(ui->OverhaulOilPrice->text(), "12.3");
    const size_t clicks = f.Played("ButtonMainGame");
    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/OverhaulOilPanel/OverhaulButton")), gw::Ui::Result::Done);
    EXPECT_FALSE(f.driver.IsActive("Canvas/OverhaulOilPanel")) << "no pump remembered: only the click and the close";
    EXPECT_EQ(f.Played("ButtonMainGame"), clicks + 1);
}

// Each confirmation says what it costs before the tap: the pump's name and
// picture, the price or fee with its unit, the shop balance and what it will
// be after paying, or that the balance cannot cover it; a guest spends nothing.
TEST(UIGameManager, AConfirmationSaysWhatItCostsAndWhatTheBalanceWillBe) {
    FieldTestScene f(Pump(0, "1", "need_maintenance"));
    auto* ui = f.ui();
    // 400 lies between the two prices: it covers 215.57, leaving 184.43, but not 530.
    f.session->balanceUSDC = 400;
    ui->SetBuyMachineList(gw::JsonNode::Parse(R"([{"envCode":"4","uid":"a","price":215.57,"name":"Crank"},
        {"envCode":"14","uid":"b","price":530,"name":"Leviathan"}])")
                              .root);
    auto* clean = f.driver.Find<gushwell::MaintenanceMachine>("Plot0/MaintenanceObj");
    const auto row = [&](int env) { return ui->oilsBuy[static_cast<size_t>(env)].Get(); };
    // Each case opens one panel and names the texts expected in it. The balance afterwards is
    // worked out from the exact fee, not from its label: the overhaul of 12.34 reads 12.3, yet
    // leaves 400 - 12.34 = 387.66.
    const struct {
        const char* what;
        const char* panel;
        std::function<void()> open;
        const char* price;
        const char* after;  // empty: the balance cannot cover it
        bool guest = false;
    } cases[] = {
        {"a pump the balance covers", "confirmOilPanel", [&] { ui->OpenConfirmBuyMachine(row(4)); }, "215.57", "184.43"},
        {"a pump it cannot", "confirmOilPanel", [&] { ui->OpenConfirmBuyMachine(row(14)); }, "530", ""},
        {"a maintenance fee", "MaintenanceOilPanel", [&] { ui->ShowMaintenancePanel(0, clean, 3.4f); }, "3.4", "396.6"},
        {"an overhaul fee", "OverhaulOilPanel", [&] { ui->ShowOverhaulPanel(0, nullptr, 12.34f); }, "12.3", "387.66"},
        {"an overhaul it cannot", "OverhaulOilPanel", [&] { ui->ShowOverhaulPanel(0, nullptr, 1000.5f); }, "1000.5", ""},
        {"a guest's pump", "confirmOilPanel", [&] { ui->OpenConfirmBuyMachine(row(4)); }, "215.57", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every case and before the panel opens, so the guest's id reaches only the
        // case that asks for it.
        f.session->id = c.guest ? gushwell::DatabaseManager::kGuestId : "77";
        c.open();
        f.driver.Frames(1);
        const std::string panel = std::string("Canvas/") + c.panel + "/";
        const auto text = [&](const char* name) { return f.driver.Find<gw::Text>(panel + name)->text(); };
        EXPECT_TRUE(f.driver.IsActive(panel));
        for (const char* unit : {"PriceUnit", "BalanceUnit"}) EXPECT_EQ(text(unit), "USDC");
        EXPECT_EQ(text("Balance"), "400");
        const bool covered = *c.after != '\0';
        EXPECT_EQ(f.driver.IsActive(panel + "After"), covered);
        EXPECT_EQ(f.driver.IsActive(panel + "AfterUnit"), covered);
        // Exactly one of the two lines may show: the balance after paying, or the reason there is
        // none.
        EXPECT_EQ(f.driver.IsActive(panel + "Short"), !covered);
        if (covered) {
            EXPECT_EQ(text("After"), c.after);
        } else {
            // The guest's 400 would cover 215.57, but the guest's own line takes precedence over
            // the sum.
            EXPECT_EQ(text("Short"), c.guest ? gushwell::CostLines::kGuest : gushwell::CostLines::kShort);
        }
        if (std::string(c.panel) == "confirmOilPanel") {
            EXPECT_EQ(text("confirmPrice"), c.price);
            // One side has to be a std::string, since comparing two char pointers would compare
            // addresses and not the text.
            EXPECT_EQ(text("confirmName"), c.price == std::string("530") ? "Leviathan" : "Crank");
            EXPECT_EQ(ui->confirmPicture->sprite(), row(c.price == std::string("530") ? 14 : 4)->picture->sprite());
            // Without this, two missing pictures would pass as equal in the check above.
            EXPECT_NE(ui->confirmPicture->sprite(), nullptr);
            // Also unbinds the row, so the next purchase case starts with nothing pending.
            ui->CancelBuyMachine();
        } else {
            EXPECT_EQ(text(std::string(c.panel) == "MaintenanceOilPanel" ? "MaintenanceOilPrice" : "OverhaulOilPrice"),
                      c.price);
        }
        f.driver.Find(panel)->SetActive(false);
    }
}

TEST(UIGameManager, TheFieldOpensWithItsNameMusicAndTransitionAndTravelsBackToTheMap) {
    FieldTestScene f;
    EXPECT_EQ(f.driver.Find<gw::Text>("Canvas/nameArea")->text(), "North Field");
    EXPECT_EQ(f.driver.audio().PlayingCount("InGame"), 1u);
    EXPECT_EQ(f.Played("transitionOut"), 1u);
    EXPECT_FALSE(f.driver.IsActive("Canvas/transitionOutPanel")) << "hidden once its state has played";

    ASSERT_EQ(gw::Ui::Click(f.driver.Find("Canvas/TravelRegionButton")), gw::Ui::Result::Done);
    EXPECT_TRUE(f.driver.IsActive("Canvas/transitionInPanel"));
    EXPECT_EQ(f.Played("transitionIn"), 1u);
    // The flag and the menu music are both set at the click, before the map scene has loaded.
    EXPECT_TRUE(f.session->transitionIn);
    EXPECT_EQ(f.driver.audio().PlayingCount("Menu"), 1u);
    EXPECT_TRUE(f.driver.RunUntilScene("MapMenu", 3));
}

TEST(UIGameManager, ASeaFieldIsOfTheSeaTerritory) {
    FieldTestScene land("", "3");
    EXPECT_EQ(land.ui()->type, UIGameManager::Teritory::LAND);
    // Loads a sea field over the land one in the same test scene, so the territory must be worked
    // out anew with each load and not kept from the first.
    land.Load("4");
    EXPECT_EQ(land.ui()->type, UIGameManager::Teritory::SEA);
}

}  // namespace
