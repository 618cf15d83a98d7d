#include "game/scenes/MapMenuScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "game/account/AccountPanels.h"
#include "game/account/AccountRows.h"
#include "game/map/MapPanels.h"
#include "game/map/UIMainManager.h"
#include "game/scenes/LoadingScreen.h"
#include "game/tutorial/TutorialPanels.h"

namespace gushwell {

using gw::Node;

// The account panel over the map, its header always in view; the map's
// "/event" banners open its events tab.
std::vector<Node> MapMenuScene::Blueprint() {
    return LoadingScreen::Scene(
        {MapPanels::Screen().Bind(&UIMainManager::EventButton, "Tabs/ButtonEvents"), AccountPanels::Screen()},
        {TutorialPanels::MapTutorial()});
}

void MapMenuScene::Register(gw::SceneRegistry& scenes) {
    gw::TemplateRegistry::Register(MapPanels::kBannerCard, MapPanels::BannerCard, kName);
    // The account panel's rows, used in every field too.
    AccountRows::Register(kName);
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
