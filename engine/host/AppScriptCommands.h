#pragma once
// Automation commands for the application services; each is followed by one
// frame, as the player's own action would be:
//   focus on|off   the application gains or loses focus
//   pause on|off   the application is paused or resumed; while paused no
//                  frame runs (`wait` and `frames` only let real time pass)
//   link URL       a deep link arrives
//   away SECONDS   the player leaves and comes back: pause and focus lost
//                  (one frame), the wall clock and real time moved on by
//                  SECONDS without a frame, then pause off and focus back
//                  (one frame)
// The link command needs the application services on the host's engine.
namespace gw {

class ScriptRunner;

void InstallAppScriptCommands(ScriptRunner& runner);

}  // namespace gw
