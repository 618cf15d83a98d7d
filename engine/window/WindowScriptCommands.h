#pragma once
// Automation commands of the window layer, for any host:
//   shot FILE   writes the current frame as a PNG, at the engine's screen
//               size (1080 x 1920 by default), drawn as the window draws it
#include <memory>

namespace gw {

class ScriptRunner;

void InstallWindowScriptCommands(ScriptRunner& runner);

}  // namespace gw
