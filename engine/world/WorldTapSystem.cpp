#include "engine/world/WorldTapSystem.h"

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/IPointerPressHandler.h"
#include "engine/world/IPointerReleaseHandler.h"

namespace gw {
namespace {

bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() &&
            (dynamic_cast<IPointerPressHandler*>(c.get()) || dynamic_cast<IPointerReleaseHandler*>(c.get())))
            return true;
    return false;
}

// Calls `call` on each live component of `target` that implements I. The
// list is taken first, and each is checked again before its call, since a
// handler may hide, disable or destroy the others.
template <class I, class F>
void Deliver(GameObject* target, F call) {
    if (!target) return;
    std::vector<std::pair<Ref<Component>, I*>> handlers;
    for (const auto& c : target->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && !c->IsDestroyed() && c->isActiveAndEnabled())
            handlers.emplace_back(Ref<Component>(c.get()), h);
    for (auto& [ref, handler] : handlers)
        if (auto* c = ref.Get(); c && c->isActiveAndEnabled()) call(*handler);
}

Collider* FirstLiveCollider(GameObject* object) {
    for (auto* c : object->GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

std::function<bool()> WorldTapSystem::isPointerOverUi = [] { return false; };

WorldTapSystem* WorldTapSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<WorldTapSystem>()) return existing;
    return engine.AddSystem(std::make_unique<WorldTapSystem>());
}

bool WorldTapSystem::OverUi() { return isPointerOverUi && isPointerOverUi(); }

GameObject* WorldTapSystem::HandlerTarget(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent())
        if (!g->IsDestroyed() && HasHandler(*g)) return g;
    return nullptr;
}

GameObject* WorldTapSystem::TargetAt(const glm::vec2& screen) const {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screen);
    const auto hit = Physics::Raycast(ray, camera->farClipPlane() - camera->nearClipPlane(), layerMask_);
    return hit ? HandlerTarget(hit->gameObject()) : nullptr;
}

void WorldTapSystem::DeliverPress(GameObject* target) {
    Deliver<IPointerPressHandler>(target, [](IPointerPressHandler& h) { h.OnPointerPress(); });
}

void WorldTapSystem::DeliverRelease(GameObject* target) {
    Deliver<IPointerReleaseHandler>(target, [](IPointerReleaseHandler& h) { h.OnPointerRelease(); });
}

void WorldTapSystem::TryPress(const glm::vec2& screen, Pointer pointer, int fingerId) {
    if (OverUi()) return;
    GameObject* target = TargetAt(screen);
    if (!target) return;
    pointer_ = pointer;
    fingerId_ = fingerId;
    pressed_.Reset(target);
    DeliverPress(target);
}

void WorldTapSystem::Release(const glm::vec2& screen) {
    GameObject* pressed = pressed_.Get();
    pointer_ = Pointer::None;
    pressed_.Reset();
    if (!pressed || OverUi()) return;
    if (TargetAt(screen) == pressed) DeliverRelease(pressed);
}

void WorldTapSystem::UpdateInput() {
    auto* input = Engine::Current().input();
    if (!input) return;
    const auto& touches = input->touches();

    if (pointer_ == Pointer::Touch) {
        const Touch* mine = nullptr;
        for (const auto& t : touches)
            if (t.fingerId == fingerId_) mine = &t;
        if (!mine || mine->phase == TouchPhase::Canceled) {
            pointer_ = Pointer::None;
            pressed_.Reset();
        } else if (mine->phase == TouchPhase::Ended) {
            Release(mine->position);
        }
    } else if (pointer_ == Pointer::Mouse) {
        if (input->GetMouseButtonUp(0)) {
            Release(input->mousePosition());
        } else if (!input->GetMouseButton(0) || !touches.empty()) {
            pointer_ = Pointer::None;
            pressed_.Reset();
        }
    }
    if (pointer_ != Pointer::None) return;

    for (const auto& t : touches)
        if (t.phase == TouchPhase::Began) {
            TryPress(t.position, Pointer::Touch, t.fingerId);
            return;
        }
    if (touches.empty() && input->GetMouseButtonDown(0)) TryPress(input->mousePosition(), Pointer::Mouse, 0);
}

bool WorldTapSystem::PressAndRelease(GameObject* object) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return false;
    Collider* collider = FirstLiveCollider(object);
    if (!collider) return false;
    Ref<GameObject> target(HandlerTarget(collider->gameObject()));
    DeliverPress(target.Get());
    // The press may have hidden or destroyed its target: then nothing is released.
    if (auto* t = target.Get(); t && t->activeInHierarchy()) DeliverRelease(t);
    return true;
}

std::optional<glm::vec2> WorldTapSystem::ScreenPointOf(GameObject* object) {
    if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return std::nullopt;
    const Camera* camera = Camera::main();
    Collider* collider = FirstLiveCollider(object);
    if (!camera || !collider) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint(collider->WorldCenter());
    if (p.z < camera->nearClipPlane() || p.x < 0 || p.y < 0 || p.x >= static_cast<float>(camera->pixelWidth()) ||
        p.y >= static_cast<float>(camera->pixelHeight()))
        return std::nullopt;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(glm::vec2(p)),
                                      camera->farClipPlane() - camera->nearClipPlane());
    if (!hit || HandlerTarget(hit->gameObject()) != HandlerTarget(collider->gameObject())) return std::nullopt;
    return glm::vec2(p);
}

}  // namespace gw
