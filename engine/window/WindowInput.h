#pragma once
// A window's mouse and keyboard as the engine sees a touch screen: the left
// button is touch 0 and the mouse pointer (press, drag, release), the other
// buttons only the pointer's; the wheel scrolls; Escape, Enter and Backspace
// are keys the game may ask about. Typing goes to the focused input field as
// the player's edit: each key changes the text, Enter (or a press elsewhere)
// ends the edit; Ctrl+V pastes. A press on an open drop-down's option chooses it.
#include <string>

#include <SDL.h>

#include "engine/core/Object.h"
#include "engine/window/FrameRenderer.h"

namespace gw {

class Engine;
class InputField;

class WindowInput {
public:
    // `map` places the engine's screen in the window (as drawn).
    void Handle(const SDL_Event& event, Engine& engine, const FrameRenderer::Mapping& map);
    // Once a frame, before it runs: ends the edit of a field that lost the focus.
    void BeforeFrame();

private:
    InputField* Editing();
    bool ChooseOption(glm::vec2 screen);
    void Type(const std::string& text);
    void Backspace();

    Ref<InputField> editing_;
    bool leftDown_ = false;
};

}  // namespace gw
