#pragma once
// Automation commands for the application services:
//   focus on|off   the application gains or loses focus
//   pause on|off   the application is paused or resumed
//   link URL       a deep link arrives (delivered on the next frame)
// The link command needs the application services on the host's engine.
namespace gw {

class ScriptRunner;

void InstallAppScriptCommands(ScriptRunner& runner);

}  // namespace gw
