/*
 * Turns one row of field layout data into a complete scene. Build finds the row from the scene
 * name and hands it to Blueprint, which collects two lists, the canvas panels and the world roots,
 * and lets LoadingScreen::Scene join them. The order within both lists matters: it decides what is
 * drawn on top and which objects are awake before the controller. RegisterTemplates has to run
 * before a blueprint is built, since the coin and barrel templates are looked up by name.
 */
#include "game/scenes/FieldScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "game/account/AccountPanels.h"
#include "game/field/CollectCoinsAnim.h"
#include "game/field/FieldLayout.h"
#include "game/field/FieldObjects.h"
#include "game/field/FieldPanels.h"
#include "game/field/GameManager.h"
#include "game/field/UIGameManager.h"
#include "game/fieldlife/FieldFigures.h"
#include "game/fieldlife/FieldLifeLayout.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScreen.h"
#include "game/tutorial/TutorialPanels.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;

// The name must begin with the field prefix, which is cut off by length alone: "Mining 3" leaves
// the code "3". A name shorter than the prefix would make substr throw.
void FieldScene::Build(const std::string& sceneName) {
    const std::string code = sceneName.substr(std::string(GameScenes::kFieldPrefix).size());
    const FieldLayout* layout = FieldLayout::Find(code);
    if (!layout) {
        gw::Log::Warning("No layout for field \"" + code + "\"; the first field's is used");
        // Relies on the layout table having at least one row, as does RegisterTemplates.
        layout = &FieldLayout::All().front();
    }
    gw::Blueprint::Build(Blueprint(*layout));
}

void FieldScene::RegisterTemplates() {
    // The templates are shared by every field but are registered under the first field's scene
    // name.
    const std::string scene = GameScenes::kFieldPrefix + FieldLayout::All().front().envCode;
    gw::TemplateRegistry::Register(kOilBarrels, FieldObjects::OilBarrels, scene);
    gw::TemplateRegistry::Register(kCoin, FieldPanels::Coin, scene);
}

std::vector<Node> FieldScene::Blueprint(const FieldLayout& layout) {
    std::vector<Node> panels = FieldPanels::All(layout.territory);
    Node timers = Node::Element("PumpTimers", UiRect::Fill());
    // The timer's index is that of its plot in the layout, the same number given to
    // FieldObjects::Plot below. Both loops must keep the same order, or a timer would belong to
    // another plot.
    for (size_t i = 0; i < layout.plots.size(); ++i) timers.Child(FieldPanels::PumpTimer(static_cast<int>(i)));
    // Under the panels, so that a panel covers the timers.
    panels.insert(panels.begin(), std::move(timers));
    // The account panel over the field's own panels, its header always in view.
    panels.push_back(AccountPanels::Screen());
    const glm::vec2 coinTarget = layout.coinTarget;
    panels.push_back(Node::Element("collectCoinsAnim", UiRect{{0, 0}, {0, 0}, {0.5f, 0.5f}, coinTarget, {10, 10}})
                         .With<CollectCoinsAnim>([](CollectCoinsAnim& c) {
                             c.CoinPrefab = gw::Blueprint::AsTemplate(gw::TemplateRegistry::Find(kCoin));
                         })
                         .Into(&GameManager::collectCoinsAnim));

    std::vector<Node> roots = FieldObjects::Camera(layout);
    for (size_t i = 0; i < layout.plots.size(); ++i) roots.push_back(FieldObjects::Plot(static_cast<int>(i), layout.plots[i], layout.territory));
    // The truck is optional; a layout without one gets no node for it.
    if (layout.truck) roots.push_back(FieldObjects::Truck(*layout.truck));
    // The moving figures (game/fieldlife), before the controller, so that they
    // are awake when it sends them to the pumps it builds.
    const bool sea = layout.territory == Territory::SEA;
    for (size_t i = 0; i < layout.workers.size(); ++i)
        roots.push_back(FieldFigures::Worker(static_cast<int>(i), layout.workers[i], layout.territory)
                            .Into(&GameManager::workers));
    // Only sea fields have a dock, with its centre worked out from the layout and its size the
    // same for all of them.
    if (sea) roots.push_back(FieldFigures::Dock(FieldLifeLayout::DockCentre(layout), FieldLifeLayout::DockSize()));
    Node characters = Node::Named("Characters");
    const auto people = FieldLifeLayout::Characters(layout);
    for (size_t i = 0; i < people.size(); ++i)  // their chat bubbles face the camera
        characters.Child(FieldFigures::Character(static_cast<int>(i), people[i],
                                                 glm::quat(glm::radians(glm::vec3(FieldObjects::kCameraPitch, 45, 0)))));
    roots.push_back(std::move(characters));
    roots.push_back(TutorialPanels::FieldTutorial(static_cast<int>(layout.plots.size())));
    // Copied so that the lambda holds the value itself and no reference to the layout.
    const auto territory = layout.territory;
    roots.push_back(Node::Named("UIGameManager").With<UIGameManager>([territory](UIGameManager& ui) { ui.type = territory; }));
    // Last, so that every plot, worker and camera is awake when it builds the pumps.
    roots.push_back(Node::Named("GameManager").With<GameManager>([](GameManager& g) {
        g.animateOilPrefabs = gw::Blueprint::AsTemplate(gw::TemplateRegistry::Find(kOilBarrels));
    }));
    // The canvas and the scene loader are put before these roots and their order is kept, so
    // GameManager stays the last root of the scene.
    return LoadingScreen::Scene(std::move(panels), std::move(roots));
}

}  // namespace gushwell
