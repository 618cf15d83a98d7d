#pragma once
// A wandering character of a field: walks with the WorkerManager on its own
// object to a random point of its own at a fixed interval, and answers a tap
// with a chat bubble that keeps the orientation it had at the start.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Sprite.h"
#include "engine/world/IPointerPressHandler.h"
#include "engine/world/Invoker.h"
#include "engine/world/ShapeRenderer.h"
#include "game/field/WorkerManager.h"

namespace gushwell {

class NPCInteract : public gw::Component, public gw::IPointerPressHandler {
public:
    // The first wander after the first frame, and the bounds of the interval
    // between wanders (drawn once per character).
    static constexpr double kFirstWalkSeconds = 5.0;
    static constexpr float kMinWalkInterval = 12.0f;
    static constexpr float kMaxWalkInterval = 16.0f;

    std::vector<std::shared_ptr<const gw::Sprite>> bubleChats;
    gw::Ref<gw::ShapeRenderer> bubleChatInteract;
    // The bubble's entrance ("in"); its object is the bubble's object.
    gw::Ref<gw::TweenComponent> animInteract;
    glm::quat rotateBubleCam{1, 0, 0, 0};
    gw::Ref<WorkerManager> worker;
    bool randomWalk = true;
    std::vector<gw::Ref<gw::GameObject>> posWalkTarget;

    void Start() override;
    void Update() override;
    void OnPointerPress() override;

    void WalkingRandom();

    // The interval drawn at the first frame; 0 for a character that does not wander.
    float walkInterval() const { return walkInterval_; }

private:
    gw::GameObject* Bubble() const;

    gw::Invoker invoker_{this};
    float walkInterval_ = 0;
};

}  // namespace gushwell
