#pragma once
// The UI's event system. Each frame, right after the input system, it
// routes the pointer to the UI: a press goes to the topmost ray-cast target
// under it and from there to the nearest control at or above it; releasing
// over the same control clicks it (a button clicks, a toggle flips, an
// input field takes the focus, a drop-down opens). A press that moves more
// than dragThreshold pixels over a scroll view drags its content instead,
// and clicks nothing. The wheel scrolls the scroll view under the mouse.
// While touches are down they drive the UI and the mouse buttons are
// ignored, as on a touch screen whose mouse follows the finger.
//
// It is installed once per engine, before the first frame:
//     gw::UiSystem::Install(engine);
// Without it the pointer is never over the UI and presses reach no control.
#include <climits>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace gw {

class Engine;
class Graphic;
class InputField;
class ScrollRect;
class Selectable;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Adds the system to `engine` once; later calls return the same one.
    static UiSystem& Install(Engine& engine);
    // The current engine's, or nullptr.
    static UiSystem* Current();

    void UpdateInput() override;

    // An active ray-cast target lies under the mouse, or under any touch
    // while there are touches. Worked out once a frame (and again after the
    // frame's clicks), so asking is cheap.
    bool IsPointerOverUI();
    Graphic* RaycastTop(glm::vec2 screen) const;

    // A pointer went down on the control and is still held (not dragging a view).
    bool IsPressed(const Selectable* control) const;

    InputField* focused() const;
    void SetFocused(InputField* field);

    // Screen pixels a press may move before it becomes a drag.
    float dragThreshold = 10;

private:
    static constexpr int kMouse = INT_MIN;
    struct Pointer {
        int id = 0;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        Ref<Selectable> pressed;
        Ref<ScrollRect> scroll;
        bool dragging = false;
    };

    Pointer* Find(int id);
    void Press(int id, glm::vec2 at);
    void Move(int id, glm::vec2 at);
    void Release(int id, glm::vec2 at);
    void Forget(int id);
    bool Hits(glm::vec2 at) const;

    Engine& engine_;
    std::vector<Pointer> pointers_;
    Ref<InputField> focused_;
    int64_t overFrame_ = -1;
    bool over_ = false;
};

}  // namespace gw
