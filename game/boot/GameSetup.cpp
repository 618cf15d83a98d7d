#include "game/boot/GameSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneRegistry.h"

namespace gushwell {

void InstallGame(gw::Engine& engine) {
    // The start scene; the game's screens fill it in.
    engine.scenes().Register(kStartScene, [](const std::string&) {
        auto* canvas = gw::GameObject::Create("Canvas");
        gw::GameObject::Create("LoginPanel", canvas);
    });
}

void InstallScriptCommands(gw::ScriptRunner&) {}

}  // namespace gushwell
