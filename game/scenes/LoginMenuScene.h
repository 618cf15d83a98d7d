#pragma once
// "LoginMenu": the login screen, with the long-lived objects that the game
// keeps from here on (sound service, session object and its shared panels,
// live channel) and the sign-in controller.
#include <vector>

#include "engine/blueprint/Node.h"
#include "game/foundation/SceneNames.h"

namespace gw {
class SceneRegistry;
}

namespace gushwell {

class LoginMenuScene {
public:
    static constexpr const char* kName = SceneNames::kLogin;

    static std::vector<gw::Node> Blueprint();
    // The scene and its templates.
    static void Register(gw::SceneRegistry& scenes);
};

}  // namespace gushwell
