#pragma once
// Touches, mouse buttons and position, the scroll wheel and the screen size.
// A host or a test injects raw events; they take effect at the next frame's
// input phase, so that "down" and "up" hold for exactly one frame.
// Screen positions are in pixels, origin at the bottom left.
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"

namespace gw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys the game may ask about (a window's keyboard; Escape is the back action).
enum class KeyCode { Escape, Return, Backspace };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
};

class InputSystem : public EngineSystem {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kKeys = 3;

    // Injection.
    void InjectMouseMove(glm::vec2 position);
    void InjectMouseButton(int button, bool down);
    void InjectKey(KeyCode key, bool down) { InjectMouseButton(kMouseButtons + static_cast<int>(key), down); }
    void InjectScroll(float delta);
    void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    // Never 0: a zero or negative size is taken as 1.
    void SetScreenSize(int width, int height);

    void UpdateInput() override;

    // Per-frame state.
    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    // Keys go through the same states as buttons, after the mouse's.
    bool GetKeyDown(KeyCode key) const { return down_[KeyIndex(key)]; }
    bool GetKey(KeyCode key) const { return held_[KeyIndex(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[KeyIndex(key)]; }
    glm::vec2 mousePosition() const { return mouse_; }
    float mouseScrollDelta() const { return scroll_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

private:
    struct Event {
        enum Kind { Move, Button, Scroll, TouchEvent } kind;
        glm::vec2 position{0.0f};
        int id = 0;
        bool down = false;
        float delta = 0;
        TouchPhase phase = TouchPhase::Began;
    };
    static constexpr int kStates = kMouseButtons + kKeys;
    static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
    static bool ValidState(int b) { return b >= 0 && b < kStates; }
    static int KeyIndex(KeyCode key) {
        const int i = kMouseButtons + static_cast<int>(key);
        return ValidState(i) ? i : kMouseButtons;
    }

    std::deque<Event> queue_;
    bool down_[kStates] = {};
    bool held_[kStates] = {};
    bool up_[kStates] = {};
    glm::vec2 mouse_{0.0f};
    float scroll_ = 0;
    std::vector<Touch> touches_;
    int width_ = 1080;
    int height_ = 1920;
};

// The current engine's input.
class Input {
public:
    static InputSystem& system();
    static bool GetMouseButtonDown(int button) { return system().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return system().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return system().GetMouseButtonUp(button); }
    static bool GetKeyDown(KeyCode key) { return system().GetKeyDown(key); }
    static glm::vec2 mousePosition() { return system().mousePosition(); }
    static float mouseScrollDelta() { return system().mouseScrollDelta(); }
    static int touchCount() { return system().touchCount(); }
    static const Touch& GetTouch(int index) { return system().GetTouch(index); }
};

class Screen {
public:
    static int width() { return Input::system().screenWidth(); }
    static int height() { return Input::system().screenHeight(); }
};

}  // namespace gw
