#pragma once
// Everything the game registers with a fresh engine before its first frame:
// its scenes, its secret preferences and its automation commands.
#include <string>

namespace gw {
class Engine;
class ScriptRunner;
}  // namespace gw

namespace gushwell {

inline constexpr const char* kStartScene = "LoginMenu";  // GameScenes::kLogin

void InstallGame(gw::Engine& engine);
void InstallScriptCommands(gw::ScriptRunner& runner);

}  // namespace gushwell
