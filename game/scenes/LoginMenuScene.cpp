#include "game/scenes/LoginMenuScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/SoundAssets.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/SessionObjects.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

std::vector<Node> LoginMenuScene::Blueprint() {
    return LoadingScreen::Scene(
        {
            MessagePanel("LoginPanel", "Gushwell", Palette::Panel)
                .Child(Node::Element("LoginPanelButton", UiRect::Centered({420, 130}, {0, -400}))
                           .With<gw::Image>()
                           .With<gw::Button>()
                           .Into(&AuthManager::loginPanelButton)),
        },
        {
            SoundAssets::Service(),
            SessionObjects::Session(),
            SessionObjects::LiveChannel(),
            SessionObjects::Auth(),
        });
}

void LoginMenuScene::Register(gw::SceneRegistry& scenes) {
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
