#include "game/scenes/GameScenes.h"

#include <string>

#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/foundation/SoundAssets.h"
#include "game/scenes/FieldScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SessionObjects.h"

namespace gushwell {

void GameScenes::Register(gw::SceneRegistry& scenes) {
    scenes.Register(kLogin, [](const std::string&) {
        auto* canvas = SceneKit::BuildCommon();
        auto* login = SceneKit::Panel("LoginPanel", canvas, "Gushwell");
        // The login screen wires this switch to its login panel.
        auto* loginButton = gw::Ui::CreateElement("LoginPanelButton", login);
        loginButton->GetComponent<gw::RectTransform>()->anchoredPosition = {0, -400};
        loginButton->GetComponent<gw::RectTransform>()->sizeDelta = {420, 130};
        loginButton->AddComponent<gw::Image>();
        auto* loginPanelButton = loginButton->AddComponent<gw::Button>();
        SoundAssets::BuildService();
        SessionObjects::BuildSession();
        SessionObjects::BuildLiveChannel();
        SessionObjects::BuildAuth(loginPanelButton);
    });
    scenes.Register(kMap, [](const std::string&) {
        auto* canvas = SceneKit::BuildCommon();
        SceneKit::Panel("MapPanel", canvas, "Map");
    });
    scenes.RegisterPrefix(kFieldPrefix, [](const std::string& name) { FieldScene::Build(name); });
}

}  // namespace gushwell
