#include "game/scenes/MapMenuScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "game/map/MapMenuBlueprint.h"
#include "game/scenes/LoadingScreen.h"

namespace gushwell {

using gw::Node;

std::vector<Node> MapMenuScene::Blueprint() { return LoadingScreen::Scene({MapMenuBlueprint::Screen()}); }

void MapMenuScene::Register(gw::SceneRegistry& scenes) {
    gw::TemplateRegistry::Register(MapMenuBlueprint::kBannerCard, MapMenuBlueprint::BannerCard, kName);
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
