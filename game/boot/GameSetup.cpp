#include "game/boot/GameSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/root/Engine.h"
#include "game/foundation/SoundAssets.h"
#include "game/scenes/GameScenes.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void InstallGame(gw::Engine& engine) {
    if (auto* audio = engine.GetSystem<gw::AudioSystem>()) SoundAssets::Register(audio->clips());
    GameScenes::Register(engine.scenes());
    // The stored refresh token is never printed; the guest id is no secret.
    engine.preferences().RegisterSecret(DatabaseManager::kAuthTokenKey, {DatabaseManager::kGuestId});
}

void InstallScriptCommands(gw::ScriptRunner&) {}

}  // namespace gushwell
