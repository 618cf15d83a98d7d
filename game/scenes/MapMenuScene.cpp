#include "game/scenes/MapMenuScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "game/scenes/LoadingScreen.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using namespace widget;

std::vector<Node> MapMenuScene::Blueprint() {
    return LoadingScreen::Scene({
        MessagePanel("MapPanel", "Map", Palette::Panel),
    });
}

void MapMenuScene::Register(gw::SceneRegistry& scenes) {
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
