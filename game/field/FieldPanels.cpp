#include "game/field/FieldPanels.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "game/field/FieldLayout.h"
#include "game/field/UIBuyMachineButton.h"
#include "game/field/UIGameManager.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

Node Shade(std::string name, glm::vec2 size, std::string title, std::vector<Node> content) {
    // A full-screen shade under the sheet keeps taps off the field while it is up.
    std::vector<Node> children{Panel("Sheet", UiRect::Centered(size), Palette::Panel),
                               Label("Title", TextStyle::Title, UiRect::Centered({size.x - 60, 100}, {0, size.y / 2 - 90}),
                                     std::move(title))};
    for (auto& c : content) children.push_back(std::move(c));
    return Panel(std::move(name), UiRect::Fill(), {0, 0, 0, 0.45f}, std::move(children)).Hidden();
}

Node FeePanel(const char* name, const char* title, const char* priceName, const char* confirmName,
              void (UIGameManager::*onConfirm)(), gw::Ref<gw::GameObject> UIGameManager::*panelField,
              gw::Ref<gw::Text> UIGameManager::*priceField) {
    return Shade(name, {800, 640}, title,
                 {
                     Label("Fee", TextStyle::Body, UiRect::Centered({700, 70}, {0, 90}), "Fee"),
                     Label(priceName, TextStyle{64, Palette::Gold}, UiRect::Centered({700, 90}, {0, 10}))
                         .Into(priceField),
                     Button(confirmName, "Pay", UiRect::Centered({380, 130}, {-200, -170})).OnClick(onConfirm),
                     Button("CancelSound", "Cancel", UiRect::Centered({380, 130}, {200, -170}), Palette::ButtonQuiet)
                         .OnClick(&UIGameManager::CancelSound)
                         .Hides(panelField),
                 })
        .Into(panelField);
}

}  // namespace

std::vector<Node> FieldPanels::All() {
    Node rows = Node::Element("oilsBuy", UiRect::Centered({900, 1180}, {0, -40}))
                    .With<gw::GridLayoutGroup>([](gw::GridLayoutGroup& g) {
                        g.cellSize = {290, 220};
                        g.spacing = {15, 15};
                        g.constraintCount = 3;
                    });
    for (int env = 0; env < FieldLayout::kPumpModels; ++env)
        rows.Child(Panel("oilsBuy" + std::to_string(env), UiRect::Centered({290, 220}), Palette::Sheet,
                         {
                             Label("nameText", TextStyle::Body, UiRect::Centered({270, 70}, {0, 50}))
                                 .Into(&UIBuyMachineButton::nameText),
                             Label("priceText", TextStyle::Price, UiRect::Centered({270, 70}, {0, -40}))
                                 .Into(&UIBuyMachineButton::priceText),
                         })
                       .With<UIBuyMachineButton>([env](UIBuyMachineButton& b) { b.envCode = std::to_string(env); })
                       .With<gw::Button>()
                       .OnClick(&UIBuyMachineButton::ConfimBuyMachinePanel)
                       .Into(&UIGameManager::oilsBuy)
                       .Hidden());

    Node opening = Panel("transitionOutPanel", UiRect::Fill(), {0.05f, 0.05f, 0.07f, 1})
                       .With<gw::Animator>([](gw::Animator& a) {
                           gw::AnimatorController c;
                           c.AddState("Hidden", 0).AddState("transOut", 0.8);
                           a.SetController(std::move(c));
                       })
                       .Into(&UIGameManager::transitionOutPanel)
                       .Hidden();
    return {
        Label("nameArea", TextStyle::Title, UiRect::Centered({660, 110}, {110, 880})).Into(&UIGameManager::nameArea),
        Button("TravelRegionButton", "Map", UiRect::Centered({200, 110}, {-420, 880}))
            .OnClick(&UIGameManager::ButtonSound)
            .OnClick(&UIGameManager::TravelRegionButton),
        // The shop: one row per pump model, shown once a list offers it.
        Shade("BuyOilPanel", {960, 1500}, "Pump shop",
              {
                  std::move(rows),
                  Button("CancelSound", "Close", UiRect::Centered({380, 110}, {0, -680}), Palette::ButtonQuiet)
                      .OnClick(&UIGameManager::CancelSound)
                      .Hides(&UIGameManager::BuyOilPanel),
              })
            .Into(&UIGameManager::BuyOilPanel),
        // The purchase confirmation: its confirm button is bound to the row at run time.
        Shade("confirmOilPanel", {800, 560}, "Buy this pump?",
              {
                  Button("ConfirmBuyMachine", "Buy", UiRect::Centered({380, 130}, {-200, -130}))
                      .Into(&UIGameManager::ConfirmBuyMachine)
                      .Hides(&UIGameManager::confirmOilPanel)
                      .Hides(&UIGameManager::BuyOilPanel),
                  Button("CancelBuyMachine", "Cancel", UiRect::Centered({380, 130}, {200, -130}), Palette::ButtonQuiet)
                      .OnClick(&UIGameManager::CancelSound)
                      .OnClick(&UIGameManager::CancelBuyMachine)
                      .Hides(&UIGameManager::confirmOilPanel),
              })
            .Into(&UIGameManager::confirmOilPanel),
        FeePanel("MaintenanceOilPanel", "Maintenance", "MaintenanceOilPrice", "MaintenanceButton",
                 &UIGameManager::MaintenanceButton, &UIGameManager::MaintenanceOilPanel,
                 &UIGameManager::MaintenanceOilPrice),
        FeePanel("OverhaulOilPanel", "Overhaul", "OverhaulOilPrice", "OverhaulButton", &UIGameManager::OverhaulButton,
                 &UIGameManager::OverhaulOilPanel, &UIGameManager::OverhaulOilPrice),
        Panel("transitionInPanel", UiRect::Fill(), {0.05f, 0.05f, 0.07f, 1})
            .Into(&UIGameManager::transitionInPanel)
            .Hidden(),
        std::move(opening),
    };
}

}  // namespace gushwell
