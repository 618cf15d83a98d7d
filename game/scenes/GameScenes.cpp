#include "game/scenes/GameScenes.h"

#include <string>

#include "engine/scene/SceneRegistry.h"
#include "game/foundation/SoundAssets.h"
#include "game/scenes/SceneKit.h"

namespace gushwell {

void GameScenes::Register(gw::SceneRegistry& scenes) {
    scenes.Register(kLogin, [](const std::string&) {
        auto* canvas = SceneKit::BuildCommon();
        SceneKit::Panel("LoginPanel", canvas, "Gushwell");
        SoundAssets::BuildService();
    });
    scenes.Register(kMap, [](const std::string&) {
        auto* canvas = SceneKit::BuildCommon();
        SceneKit::Panel("MapPanel", canvas, "Map");
    });
    scenes.RegisterPrefix(kFieldPrefix, [](const std::string& name) {
        auto* canvas = SceneKit::BuildCommon();
        SceneKit::Panel("FieldPanel", canvas, name.substr(std::string(kFieldPrefix).size()));
    });
}

}  // namespace gushwell
