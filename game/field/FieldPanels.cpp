#include "game/field/FieldPanels.h"

#include <string>

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "game/field/FieldLayout.h"
#include "game/field/FollowWorldPoint.h"
#include "game/field/UIBuyMachineButton.h"
#include "game/field/UIGameManager.h"
#include "game/foundation/CostLines.h"
#include "game/foundation/PanelTween.h"
#include "game/style/Artwork.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

using Ui = UIGameManager;

// The screen's layout table (the plots are in FieldLayout): the top bar
// under the account panel's header (the field's name and the way back), the
// shop's grid, the confirmations' width and buttons, a pump timer.
constexpr glm::vec2 kBar{1080, 162};
constexpr float kBarAt = 730;  // above the screen's centre
const UiRect kBarName = UiRect::Centered({640, 110}, {120, kBarAt});
const UiRect kBarButton = UiRect::Centered({220, 110}, {-410, kBarAt});
constexpr glm::vec2 kShopCell{300, 234};
constexpr glm::vec2 kShopSpacing{15, 15};
constexpr int kShopColumns = 3;
constexpr float kConfirmWidth = 800;
const UiRect kChoice = UiRect::Centered({325, 130});
constexpr float kTimerGap = 6, kTimerHeight = 64, kTimerWidth = 270;

// The field's modals let it show through: the plot in question stays in
// view. They centre in the room under the account panel's 150-unit header,
// so that the shop's full sheet clears it.
ModalLook OverTheField() { return {.offset = {0, -75}, .backdrop = Palette::Shade, .overSheet = {}}; }

// Taps go through a pump's timer to the field.
constexpr auto kQuiet = [](gw::Graphic& g) { g.raycastTarget = false; };

// A cover over the field while a scene changes: it fades rather than cuts.
Node Cover(std::string name, float from, float to, double seconds) {
    return PanelTween::FadesWhenShown(Panel(std::move(name), UiRect::Fill(), Palette::Transition), from, to, seconds);
}

// A fee to confirm: the fee with its unit and the balance, then Pay and Cancel.
Node FeePanel(const char* name, const char* title, const char* priceName, const char* confirmName,
              void (Ui::*onConfirm)(), gw::Ref<gw::GameObject> Ui::*panel, gw::Ref<gw::Text> Ui::*price,
              gw::Ref<CostLines> Ui::*cost) {
    std::vector<Node> content{Heading("Title", title)};
    for (auto& line : CostLines::Rows(Label(priceName, TextStyle::Price, UiRect::Centered({0, 0})).Into(price), "Fee"))
        content.push_back(std::move(line));
    content.push_back(Row({
        Button(confirmName, "Pay", kChoice).OnClick(onConfirm),
        Quiet("CancelSound", "Cancel", kChoice).OnClick(&Ui::CancelSound).Hides(panel),
    }));
    return Modal(name, kConfirmWidth, std::move(content), OverTheField())
        .With<CostLines>()
        .Into(cost)
        .Hidden()
        .Into(panel);
}

}  // namespace

// A dark band under the field's name and the way back.
Node FieldPanels::TopBar() {
    return Panel("TopBar", UiRect::Centered(kBar, {0, kBarAt}), Palette::Band).Set<gw::Image>(kQuiet);
}

Node FieldPanels::NameArea() { return Label("nameArea", TextStyle::Title, kBarName).Into(&Ui::nameArea); }

// Back to the map, in the style of every back and close control.
Node FieldPanels::TravelRegionButton() {
    return Quiet("TravelRegionButton", "\u2039 Map", kBarButton).OnClick(&Ui::ButtonSound).OnClick(&Ui::TravelRegionButton);
}

// A pump model's picture, its name on one line and its price.
Node FieldPanels::ShopRow(int env, Territory territory) {
    return Column("oilsBuy" + std::to_string(env), UiRect::Centered(kShopCell),
                  {
                      Narrow(Picture("Picture", UiRect::Centered({260, 100}), Palette::Untinted,
                                     Artwork::PumpJack(territory == Territory::SEA, env / 3)))
                          .Set<gw::Image>([](gw::Image& i) {
                              i.preserveAspect = true;
                              i.raycastTarget = false;
                          })
                          .Into(&UIBuyMachineButton::picture),
                      Label("nameText", TextStyle::Body, UiRect::Centered({280, 48}))
                          .Set<gw::Text>([](gw::Text& t) { t.wrap = false; })
                          .Into(&UIBuyMachineButton::nameText),
                      Label("priceText", TextStyle::Price, UiRect::Centered({280, 56})).Into(&UIBuyMachineButton::priceText),
                  },
                  8, {10, 10, 12, 0})
        .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Sheet); })
        .With<UIBuyMachineButton>([env](UIBuyMachineButton& b) { b.envCode = std::to_string(env); })
        .With<gw::Button>()
        .OnClick(&UIBuyMachineButton::ConfimBuyMachinePanel)
        .Into(&Ui::oilsBuy)
        .Hidden();
}

// One row per pump model, in a grid, the prices' unit under the title.
Node FieldPanels::ShopPanel(Territory territory) {
    const float columns = kShopColumns;
    const glm::vec2 grid{columns * kShopCell.x + (columns - 1) * kShopSpacing.x,
                         5 * kShopCell.y + 4 * kShopSpacing.y};
    Node rows = Narrow(Node::Element("oilsBuy", UiRect::Centered(grid))).With<gw::GridLayoutGroup>([](gw::GridLayoutGroup& g) {
        g.cellSize = kShopCell;
        g.spacing = kShopSpacing;
        g.constraintCount = kShopColumns;
    }).With<gw::ContentSizeFitter>();  // as tall as the rows of the offers shown: the sheet shrinks to them
    for (int env = 0; env < FieldLayout::kPumpModels; ++env) rows.Child(ShopRow(env, territory));
    return Modal("BuyOilPanel", 1000,
                 {
                     Heading("Title", "Pump shop"),
                     Label("Unit", TextStyle::Caption, UiRect::Centered({0, 40}),
                           std::string("Prices in ") + CostLines::kUnit),
                     std::move(rows),
                     Narrow(Quiet("CancelSound", "Close", UiRect::Centered({380, 110})))
                         .OnClick(&Ui::CancelSound)
                         .Hides(&Ui::BuyOilPanel),
                 },
                 OverTheField())
        .Hidden()
        .Into(&Ui::BuyOilPanel);
}

// What is bought (the model's picture and name) and what it costs; its
// confirm button is bound to the row at run time, and confirming takes the
// shop down too.
Node FieldPanels::ConfirmPanel() {
    std::vector<Node> content{
        Heading("Title", "Buy this pump?"),
        Narrow(Picture("confirmPicture", UiRect::Centered({360, 250}), Palette::Untinted))
            .Set<gw::Image>([](gw::Image& i) { i.preserveAspect = true; })
            .Into(&Ui::confirmPicture),
        // As tall as its name, up to two lines.
        Label("confirmName", TextStyle::Body, UiRect::Centered({kConfirmWidth - 2 * kSheetMargin, 60}))
            .With<gw::ContentSizeFitter>([](gw::ContentSizeFitter& f) {
                f.minHeight = 60;
                f.maxHeight = 110;
            })
            .Into(&Ui::confirmName),
    };
    for (auto& line : CostLines::Rows(Label("confirmPrice", TextStyle::Price, UiRect::Centered({0, 0})).Into(&Ui::confirmPrice),
                                      "Price"))
        content.push_back(std::move(line));
    content.push_back(Row({
        Button("ConfirmBuyMachine", "Buy", kChoice)
            .Into(&Ui::ConfirmBuyMachine)
            .Hides(&Ui::confirmOilPanel)
            .Hides(&Ui::BuyOilPanel),
        Quiet("CancelBuyMachine", "Cancel", kChoice)
            .OnClick(&Ui::CancelSound)
            .OnClick(&Ui::CancelBuyMachine)
            .Hides(&Ui::confirmOilPanel),
    }));
    return Modal("confirmOilPanel", kConfirmWidth, std::move(content), OverTheField())
        .With<CostLines>()
        .Into(&Ui::confirmCost)
        .Hidden()
        .Into(&Ui::confirmOilPanel);
}

Node FieldPanels::MaintenancePanel() {
    return FeePanel("MaintenanceOilPanel", "Maintenance", "MaintenanceOilPrice", "MaintenanceButton",
                    &Ui::MaintenanceButton, &Ui::MaintenanceOilPanel, &Ui::MaintenanceOilPrice, &Ui::maintenanceCost);
}

Node FieldPanels::OverhaulPanel() {
    return FeePanel("OverhaulOilPanel", "Overhaul", "OverhaulOilPrice", "OverhaulButton", &Ui::OverhaulButton,
                    &Ui::OverhaulOilPanel, &Ui::OverhaulOilPrice, &Ui::overhaulCost);
}

// Leaving for the map: the field fades away, and stays covered (saying where
// it goes) until the map is up.
Node FieldPanels::TransitionIn() {
    return Cover("transitionInPanel", 0, 1, 0.45)
        .Child(Label("Text", TextStyle::Body, UiRect::Centered({900, 200}), "Back to the map\u2026"))
        .Into(&Ui::transitionInPanel)
        .Hidden();
}

// Arriving: the cover fades off the field.
Node FieldPanels::TransitionOut() {
    return Cover("transitionOutPanel", 1, 0, 0.8)
        .With<gw::Animator>([](gw::Animator& a) {
            gw::AnimatorController c;
            c.AddState("Hidden", 0).AddState("transOut", 0.8);
            a.SetController(std::move(c));
        })
        .Into(&Ui::transitionOutPanel)
        .Hidden();
}

// It stands on top of its pump on the UI layer and takes no taps. Zoomed
// out, it shrinks to fit the gap up to the plot behind (one plot further
// back rises 7 / sqrt(2) on the screen; the pump's top takes the rest, so
// about 2.1 world units are left); panel and gap are kept low, so that its
// digits stay readable at the widest zoom, on one line.
Node FieldPanels::PumpTimer(int index) {
    const std::string plot = "Plot" + std::to_string(index);
    return Node::Element(plot, UiRect::Centered({0, 0}))
        .With<FollowWorldPoint>([](FollowWorldPoint& f) {
            f.fitHeight = kTimerGap + kTimerHeight;
            f.fitWorld = 2.05f;
        })
        .Bind(&FollowWorldPoint::target, plot + "/TimerPoint")
        .Child(Column("TimerPlayPanel", UiRect::Centered({kTimerWidth, kTimerHeight}, {0, kTimerGap + kTimerHeight / 2}),
                      {
                          Label("timeCountdown", TextStyle::Timer, UiRect::Centered({kTimerWidth - 12, 52})).Set<gw::Text>(kQuiet),
                          Narrow(Panel("CountdownImg", UiRect::Centered({kTimerWidth - 24, 6}), Palette::Progress))
                              .Set<gw::Image>([](gw::Image& i) {
                                  kQuiet(i);
                                  i.SetFillAmount(0);
                              }),
                      },
                      3, {6, 6, 2, 0})
                   .With<gw::Image>([](gw::Image& i) {
                       i.SetColor(Palette::TimerBack);
                       kQuiet(i);
                   })
                   .With<gw::TweenComponent>([](gw::TweenComponent& t) {
                       t.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1),
                              .from = glm::vec3(0.2f), .duration = 0.25, .ease = gw::Ease::OutBack});
                       t.Add({.id = "out", .property = gw::TweenProperty::Scale, .to = glm::vec3(0.2f),
                              .from = glm::vec3(1), .duration = 0.2, .ease = gw::Ease::InQuad,
                              .hideOnComplete = true});
                   })
                   .Hidden());
}

Node FieldPanels::Coin() {
    return Picture("Coin", UiRect::Centered({56, 56}), Palette::Untinted, Artwork::Coin()).Set<gw::Image>(kQuiet);
}

std::vector<Node> FieldPanels::All(Territory territory) {
    return {
        TopBar(),           NameArea(),      TravelRegionButton(), ShopPanel(territory), ConfirmPanel(),
        MaintenancePanel(), OverhaulPanel(), TransitionIn(),       TransitionOut(),
    };
}

}  // namespace gushwell
