#include "game/scenes/MapMenuScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "game/account/AccountPanels.h"
#include "game/account/AccountRows.h"
#include "game/map/MapPanels.h"
#include "game/scenes/LoadingScreen.h"

namespace gushwell {

using gw::Node;

// The account panel over the map, its header always in view.
std::vector<Node> MapMenuScene::Blueprint() {
    return LoadingScreen::Scene({MapPanels::Screen(), AccountPanels::Screen()});
}

void MapMenuScene::Register(gw::SceneRegistry& scenes) {
    gw::TemplateRegistry::Register(MapPanels::kBannerCard, MapPanels::BannerCard, kName);
    // The account panel's rows, used in every field too.
    AccountRows::Register(kName);
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
