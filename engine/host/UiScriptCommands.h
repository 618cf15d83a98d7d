#pragma once
// Automation commands that act as the player, for `--script`:
//   tap PATH                 click a button, flip a toggle, focus an input
//                            field or open a drop-down (as Ui::Click), else
//                            press and release a world object (worldTap)
//   type PATH TEXT           replace an input field's text as typed: TEXT is
//                            the rest of the line (or one quoted word)
//   choose PATH INDEX        pick a drop-down option
//   drag X1 Y1 X2 Y2 SECONDS press at X1,Y1 (a touch and the mouse), move in
//                            frames over SECONDS of real time, release at X2,Y2
//   scroll DELTA [X Y]       a wheel turn for one frame (the mouse moved to X,Y first)
// Each is followed by one frame (drag and scroll run theirs along the way).
// PATH is an object path as `dump` prints it, without the indentation.
// Screen positions are pixels from the bottom left.
#include <functional>

namespace gw {

class GameObject;
class ScriptRunner;

class UiScriptCommands {
public:
    static void Install(ScriptRunner& runner);

    // Presses and releases a world object's collider; returns false when the
    // object has none. Set by whoever owns world taps; empty by default.
    static std::function<bool(GameObject*)> worldTap;
};

inline void InstallUiScriptCommands(ScriptRunner& runner) { UiScriptCommands::Install(runner); }

}  // namespace gw
