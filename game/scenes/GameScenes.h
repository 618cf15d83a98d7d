#pragma once
// The game's scenes: "LoginMenu" (the login screen and the long-lived
// objects), "MapMenu", and one field scene per env code, "Mining " + code.
// Each is built in its own file (LoginMenuScene, MapMenuScene, FieldScene;
// LoadingScreen and SessionObjects hold their shared parts); each file
// registers its scene and the templates used in it.
#include "game/foundation/SceneNames.h"
#include "game/scenes/LoginMenuScene.h"
#include "game/scenes/MapMenuScene.h"

namespace gw {
class SceneRegistry;
}

namespace gushwell {

class GameScenes {
public:
    static constexpr const char* kLogin = SceneNames::kLogin;
    static constexpr const char* kMap = SceneNames::kMap;
    static constexpr const char* kFieldPrefix = SceneNames::kFieldPrefix;

    static void Register(gw::SceneRegistry& scenes);
};

}  // namespace gushwell
