#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRaycaster.h"

namespace gw {
namespace {

// The nearest live component of type T at or above the hit graphic.
template <class T>
T* LiveAbove(const Graphic* hit) {
    if (!hit) return nullptr;
    for (const GameObject* g = hit->gameObject(); g; g = g->parent())
        for (auto* t : g->GetComponents<T>())
            if (t->isActiveAndEnabled()) return t;
    return nullptr;
}

}  // namespace

UiSystem& UiSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<UiSystem>()) return *existing;
    return *engine.AddSystem(std::make_unique<UiSystem>(engine));
}

UiSystem* UiSystem::Current() {
    auto* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

Graphic* UiSystem::RaycastTop(glm::vec2 screen) const { return UiRaycaster::RaycastTop(engine_.world(), screen); }

bool UiSystem::Hits(glm::vec2 at) const { return !UiRaycaster::RaycastAll(engine_.world(), at).empty(); }

bool UiSystem::IsPointerOverUI() {
    const int64_t frame = engine_.timeState().frameCount;
    if (overFrame_ == frame) return over_;
    const auto* input = engine_.input();
    over_ = false;
    if (input && input->touchCount() > 0) {
        for (const auto& t : input->touches())
            if (Hits(t.position)) {
                over_ = true;
                break;
            }
    } else if (input) {
        over_ = Hits(input->mousePosition());
    }
    overFrame_ = frame;
    return over_;
}

bool UiSystem::IsPressed(const Selectable* control) const {
    return control && std::any_of(pointers_.begin(), pointers_.end(),
                                  [control](const Pointer& p) { return !p.dragging && p.pressed.Get() == control; });
}

InputField* UiSystem::focused() const { return focused_.Get(); }

void UiSystem::SetFocused(InputField* field) {
    auto* old = focused_.Get();
    if (old && old != field) old->Blur();
    focused_.Reset(field);
}

UiSystem::Pointer* UiSystem::Find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

void UiSystem::Forget(int id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

void UiSystem::Press(int id, glm::vec2 at) {
    Forget(id);
    Graphic* hit = RaycastTop(at);
    Pointer p;
    p.id = id;
    p.start = p.last = at;
    p.pressed.Reset(LiveAbove<Selectable>(hit));
    p.scroll.Reset(LiveAbove<ScrollRect>(hit));
    // A press anywhere else takes the focus from the field that had it.
    if (auto* field = focused_.Get(); field && !p.pressed.Is(field)) SetFocused(nullptr);
    pointers_.push_back(p);
}

void UiSystem::Move(int id, glm::vec2 at) {
    Pointer* p = Find(id);
    if (!p) return;
    auto* scroll = p->scroll.Get();
    if (!p->dragging && scroll && glm::length(at - p->start) >= dragThreshold) p->dragging = true;
    if (p->dragging && scroll && at != p->last) {
        scroll->DragBy(at - p->last);
        p->last = at;
    }
}

void UiSystem::Release(int id, glm::vec2 at) {
    Move(id, at);
    Pointer* p = Find(id);
    if (!p) return;
    Selectable* pressed = p->dragging ? nullptr : p->pressed.Get();
    Forget(id);
    if (pressed && LiveAbove<Selectable>(RaycastTop(at)) == pressed) Ui::Click(pressed);
}

void UiSystem::UpdateInput() {
    auto* input = engine_.input();
    if (!input) return;
    if (input->touchCount() > 0) {
        std::erase_if(pointers_, [](const Pointer& p) { return p.id == kMouse; });
        for (const Touch& t : input->touches()) {
            switch (t.phase) {
                case TouchPhase::Began: Press(t.fingerId, t.position); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: Move(t.fingerId, t.position); break;
                case TouchPhase::Ended: Release(t.fingerId, t.position); break;
                case TouchPhase::Canceled: Forget(t.fingerId); break;
            }
        }
    } else {
        std::erase_if(pointers_, [](const Pointer& p) { return p.id != kMouse; });
        const glm::vec2 at = input->mousePosition();
        if (input->GetMouseButtonDown(0))
            Press(kMouse, at);
        else if (input->GetMouseButton(0))
            Move(kMouse, at);
        if (input->GetMouseButtonUp(0)) Release(kMouse, at);
    }
    if (const float wheel = input->mouseScrollDelta(); wheel != 0)
        if (auto* scroll = LiveAbove<ScrollRect>(RaycastTop(input->mousePosition()))) scroll->Scroll(wheel);
    overFrame_ = -1;  // the clicks may have changed what lies under the pointer
}

}  // namespace gw
