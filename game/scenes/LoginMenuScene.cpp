/*
 * Describes the login scene as one tree of panels, session objects and controllers, and registers
 * it under its name to be built on request.
 */
#include "game/scenes/LoginMenuScene.h"

#include <string>

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/SoundAssets.h"
#include "game/login/LoginPanels.h"
#include "game/login/LoginRegisterAnimation.h"
#include "game/login/UILoginManager.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/SessionObjects.h"

namespace gushwell {

using gw::Node;

std::vector<Node> LoginMenuScene::Blueprint() {
    // Later panels are drawn over earlier ones, so the backdrop has to stay first.
    // LoadingScreen::Scene adds the loading screen after the last of them.
    return LoadingScreen::Scene(
        {
            LoginPanels::Backdrop(),
            LoginPanels::LoginPanel(),
            LoginPanels::RegisterPanel(),
            LoginPanels::ForgotPasswordPanel(),
            LoginPanels::ExitPanel(),
        },
        {
            SoundAssets::Service(),
            SessionObjects::Session(),
            SessionObjects::LiveChannel(),
            SessionObjects::Auth().Into(&UILoginManager::auth),
            Node::Named("UILoginManager").With<UILoginManager>(),
            Node::Named("LoginRegisterAnimation").With<LoginRegisterAnimation>(),
        });
}

void LoginMenuScene::Register(gw::SceneRegistry& scenes) {
    // The blueprint is made inside the callback, so each load starts from fresh nodes.
    scenes.Register(kName, [](const std::string&) { gw::Blueprint::Build(Blueprint()); });
}

}  // namespace gushwell
