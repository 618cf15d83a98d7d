#pragma once
// Everything the game registers with a fresh engine before its first frame:
// its scenes, its secret preferences and its automation commands.
#include <string>

#include "game/foundation/SceneNames.h"

namespace gw {
class Engine;
class ScriptRunner;
}  // namespace gw

namespace gushwell {

inline constexpr const char* kStartScene = SceneNames::kLogin;

void InstallGame(gw::Engine& engine);
void InstallScriptCommands(gw::ScriptRunner& runner);

}  // namespace gushwell
