#include "game/scenes/MapMenuScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "game/map/MapPanels.h"
#include "game/scenes/LoadingScreen.h"
#include "game/tutorial/TutorialPanels.h"

namespace gushwell {

using gw::Node;

std::vector<Node> MapMenuScene::Blueprint() {
    return LoadingScreen::Scene({MapPanels::Screen()}, {TutorialPanels::MapTutorial()});
}

void MapMenuScene::Register(gw::SceneRegistry& scenes) {
    gw::TemplateRegistry::Register(MapPanels::kBannerCard, MapPanels::BannerCard, kName);
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
