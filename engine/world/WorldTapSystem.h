#pragma once
// World taps. In the input phase (right after the input system), a press --
// mouse button 0 going down, or a touch beginning -- casts a ray from the main
// camera through the pointer, up to the camera's far plane, against the layers
// in `layerMask`. The object hit first is the tap's target, or, when it has no
// handler, its nearest ancestor that has one (a shape may sit on a child of
// the object that reacts). Every live component of the target that implements
// IPointerPressHandler gets OnPointerPress. When the pointer is released, a
// second ray is cast; only if it finds the same target do its
// IPointerReleaseHandler components get OnPointerRelease.
//
// One pointer is followed at a time; while any touch exists the mouse is
// ignored. A cancelled touch releases nothing. While `isPointerOverUi` reports
// true nothing reaches the world: a press there is dropped, and a release
// there releases nothing.
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/world/Physics.h"

namespace gw {

class Engine;

class WorldTapSystem : public EngineSystem {
public:
    // Adds the system to the engine once; returns it.
    static WorldTapSystem* Install(Engine& engine);

    // Connected to the UI's own test; the default reports false. An empty
    // function counts as false.
    static std::function<bool()> isPointerOverUi;

    // For automation: taps `object` directly, with no ray and no pointer, as if
    // a ray had hit its first live collider (on it or below it): press, then
    // release, on the same target. The UI test is not asked. False, with
    // nothing delivered, when the object is absent, inactive, or has no live collider.
    static bool PressAndRelease(GameObject* object);
    // Where a real tap on the screen would hit `object` first: the screen point
    // of its first live collider's centre through the main camera. None when
    // there is no main camera, the point is off screen or behind the camera, or
    // a ray there (default layers) first hits something that taps another target.
    static std::optional<glm::vec2> ScreenPointOf(GameObject* object);

    // The object that reacts to a hit on `hit`: itself or its nearest ancestor
    // with a press or release handler; nullptr when there is none.
    static GameObject* HandlerTarget(GameObject* hit);

    uint32_t layerMask() const { return layerMask_; }
    void SetLayerMask(uint32_t mask) { layerMask_ = mask; }
    // The target of the press being held, if any.
    GameObject* pressedObject() const { return pressed_.Get(); }

    void UpdateInput() override;

private:
    enum class Pointer { None, Mouse, Touch };

    static bool OverUi();
    GameObject* TargetAt(const glm::vec2& screen) const;
    void TryPress(const glm::vec2& screen, Pointer pointer, int fingerId);
    void Release(const glm::vec2& screen);
    static void DeliverPress(GameObject* target);
    static void DeliverRelease(GameObject* target);

    uint32_t layerMask_ = Physics::kDefaultRaycastLayers;
    Pointer pointer_ = Pointer::None;
    int fingerId_ = 0;
    Ref<GameObject> pressed_;
};

}  // namespace gw
