#pragma once
// The names of the game's scenes, for whoever loads one: the login scene,
// the map, and the field family ("Mining " followed by a field's env code).
// The scenes themselves are built in game/scenes.
namespace gushwell {

struct SceneNames {
    static constexpr const char* kLogin = "LoginMenu";
    static constexpr const char* kMap = "MapMenu";
    static constexpr const char* kFieldPrefix = "Mining ";
};

}  // namespace gushwell
