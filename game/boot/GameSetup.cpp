#include "game/boot/GameSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/foundation/SoundAssets.h"
#include "game/scenes/GameScenes.h"

namespace gushwell {

void InstallGame(gw::Engine& engine) {
    if (auto* audio = engine.GetSystem<gw::AudioSystem>()) SoundAssets::Register(audio->clips());
    GameScenes::Register(engine.scenes());
}

void InstallScriptCommands(gw::ScriptRunner&) {}

}  // namespace gushwell
