#include "game/field/FieldPanels.h"

#include <string>

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "game/field/FieldLayout.h"
#include "game/field/FollowWorldPoint.h"
#include "game/field/UIBuyMachineButton.h"
#include "game/field/UIGameManager.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

using Ui = UIGameManager;

// The screen's layout table (the plots are in FieldLayout): the top bar
// (under the account panel's header), the shop's grid, the confirmations'
// width and buttons, a pump timer.
const UiRect kBarName = UiRect::Centered({660, 110}, {110, 730});
const UiRect kBarButton = UiRect::Centered({200, 110}, {-420, 730});
constexpr glm::vec2 kShopCell{290, 220};
constexpr glm::vec2 kShopSpacing{15, 15};
constexpr int kShopColumns = 3;
constexpr float kConfirmWidth = 800;
const UiRect kChoice = UiRect::Centered({325, 130});
constexpr float kTimerGap = 6, kTimerHeight = 84;

// The field's modals let it show through: the plot in question stays in view.
ModalLook OverTheField() { return {.offset = {0, 0}, .backdrop = Palette::Shade, .overSheet = {}}; }

// Taps go through a pump's timer to the field.
constexpr auto kQuiet = [](gw::Graphic& g) { g.raycastTarget = false; };

// A fee to confirm: the fee, then Pay and Cancel.
Node FeePanel(const char* name, const char* title, const char* priceName, const char* confirmName,
              void (Ui::*onConfirm)(), gw::Ref<gw::GameObject> Ui::*panel, gw::Ref<gw::Text> Ui::*price) {
    return Modal(name, kConfirmWidth,
                 {
                     Heading("Title", title),
                     Label("Fee", TextStyle::Body, UiRect::Centered({700, 70}), "Fee"),
                     Label(priceName, TextStyle::Amount, UiRect::Centered({700, 90})).Into(price),
                     Row({
                         Button(confirmName, "Pay", kChoice).OnClick(onConfirm),
                         Quiet("CancelSound", "Cancel", kChoice).OnClick(&Ui::CancelSound).Hides(panel),
                     }),
                 },
                 OverTheField())
        .Hidden()
        .Into(panel);
}

}  // namespace

Node FieldPanels::NameArea() { return Label("nameArea", TextStyle::Title, kBarName).Into(&Ui::nameArea); }

Node FieldPanels::TravelRegionButton() {
    return Button("TravelRegionButton", "Map", kBarButton).OnClick(&Ui::ButtonSound).OnClick(&Ui::TravelRegionButton);
}

Node FieldPanels::ShopRow(int env) {
    return Column("oilsBuy" + std::to_string(env), UiRect::Centered(kShopCell),
                  {
                      Label("nameText", TextStyle::Body, UiRect::Centered({270, 70})).Into(&UIBuyMachineButton::nameText),
                      Label("priceText", TextStyle::Price, UiRect::Centered({270, 70}))
                          .Into(&UIBuyMachineButton::priceText),
                  },
                  20, {10, 10, 25, 0})
        .With<gw::Image>([](gw::Image& i) { i.SetColor(Palette::Sheet); })
        .With<UIBuyMachineButton>([env](UIBuyMachineButton& b) { b.envCode = std::to_string(env); })
        .With<gw::Button>()
        .OnClick(&UIBuyMachineButton::ConfimBuyMachinePanel)
        .Into(&Ui::oilsBuy)
        .Hidden();
}

// One row per pump model, in a grid.
Node FieldPanels::ShopPanel() {
    const float columns = kShopColumns;
    const glm::vec2 grid{columns * kShopCell.x + (columns - 1) * kShopSpacing.x,
                         5 * kShopCell.y + 4 * kShopSpacing.y};
    Node rows = Narrow(Node::Element("oilsBuy", UiRect::Centered(grid))).With<gw::GridLayoutGroup>([](gw::GridLayoutGroup& g) {
        g.cellSize = kShopCell;
        g.spacing = kShopSpacing;
        g.constraintCount = kShopColumns;
    });
    for (int env = 0; env < FieldLayout::kPumpModels; ++env) rows.Child(ShopRow(env));
    return Modal("BuyOilPanel", 960,
                 {
                     Heading("Title", "Pump shop"),
                     std::move(rows),
                     Narrow(Quiet("CancelSound", "Close", UiRect::Centered({380, 110})))
                         .OnClick(&Ui::CancelSound)
                         .Hides(&Ui::BuyOilPanel),
                 },
                 OverTheField())
        .Hidden()
        .Into(&Ui::BuyOilPanel);
}

// Its confirm button is bound to the row at run time; confirming takes the shop down too.
Node FieldPanels::ConfirmPanel() {
    return Modal("confirmOilPanel", kConfirmWidth,
                 {
                     Heading("Title", "Buy this pump?"),
                     Row({
                         Button("ConfirmBuyMachine", "Buy", kChoice)
                             .Into(&Ui::ConfirmBuyMachine)
                             .Hides(&Ui::confirmOilPanel)
                             .Hides(&Ui::BuyOilPanel),
                         Quiet("CancelBuyMachine", "Cancel", kChoice)
                             .OnClick(&Ui::CancelSound)
                             .OnClick(&Ui::CancelBuyMachine)
                             .Hides(&Ui::confirmOilPanel),
                     }),
                 },
                 OverTheField())
        .Hidden()
        .Into(&Ui::confirmOilPanel);
}

Node FieldPanels::MaintenancePanel() {
    return FeePanel("MaintenanceOilPanel", "Maintenance", "MaintenanceOilPrice", "MaintenanceButton",
                    &Ui::MaintenanceButton, &Ui::MaintenanceOilPanel, &Ui::MaintenanceOilPrice);
}

Node FieldPanels::OverhaulPanel() {
    return FeePanel("OverhaulOilPanel", "Overhaul", "OverhaulOilPrice", "OverhaulButton", &Ui::OverhaulButton,
                    &Ui::OverhaulOilPanel, &Ui::OverhaulOilPrice);
}

Node FieldPanels::TransitionIn() {
    return Panel("transitionInPanel", UiRect::Fill(), Palette::Transition).Into(&Ui::transitionInPanel).Hidden();
}

Node FieldPanels::TransitionOut() {
    return Panel("transitionOutPanel", UiRect::Fill(), Palette::Transition)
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
// back rises 7 / sqrt(2) on the screen; the pump's top takes the rest).
Node FieldPanels::PumpTimer(int index) {
    const std::string plot = "Plot" + std::to_string(index);
    return Node::Element(plot, UiRect::Centered({0, 0}))
        .With<FollowWorldPoint>([](FollowWorldPoint& f) {
            f.fitHeight = kTimerGap + kTimerHeight;
            f.fitWorld = 2.0f;
        })
        .Bind(&FollowWorldPoint::target, plot + "/TimerPoint")
        .Child(Column("TimerPlayPanel", UiRect::Centered({230, kTimerHeight}, {0, kTimerGap + kTimerHeight / 2}),
                      {
                          Label("timeCountdown", TextStyle::Timer, UiRect::Centered({220, 56})).Set<gw::Text>(kQuiet),
                          Narrow(Panel("CountdownImg", UiRect::Centered({210, 14}), Palette::Progress))
                              .Set<gw::Image>([](gw::Image& i) {
                                  kQuiet(i);
                                  i.SetFillAmount(0);
                              }),
                      },
                      5, {5, 5, 4, 0})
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
    return Panel("Coin", UiRect::Centered({56, 56}), Palette::Gold).Set<gw::Image>(kQuiet);
}

std::vector<Node> FieldPanels::All() {
    return {
        NameArea(), TravelRegionButton(), ShopPanel(),    ConfirmPanel(),
        MaintenancePanel(), OverhaulPanel(), TransitionIn(), TransitionOut(),
    };
}

}  // namespace gushwell
