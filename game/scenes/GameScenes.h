#pragma once
// The game's scenes: "LoginMenu" (the login screen and the long-lived
// objects), "MapMenu", and one field scene per env code, "Mining " + code.
namespace gw {
class SceneRegistry;
}

namespace gushwell {

class GameScenes {
public:
    static constexpr const char* kLogin = "LoginMenu";
    static constexpr const char* kMap = "MapMenu";
    static constexpr const char* kFieldPrefix = "Mining ";

    static void Register(gw::SceneRegistry& scenes);
};

}  // namespace gushwell
