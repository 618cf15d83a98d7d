#pragma once
// A figure that moves about a field: a worker on foot (land) or a boat (sea).
// It steers its navigation agent to a target point, drives its animation
// while it moves, and on arrival turns to the point's orientation and, when
// it was sent to work, plays "Work" until it is set free again.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/world/Animator.h"
#include "engine/world/NavMeshAgent.h"
#include "game/foundation/Territory.h"

namespace gushwell {

class WorkerManager : public gw::Component {
public:
    using TypeRegion = Territory;

    // Arrival distance to the target, inclusive.
    static constexpr float kArriveDistance = 0.7f;
    // How long the turn to the target's orientation takes, and how long after
    // arrival a worker marked for removal is destroyed.
    static constexpr double kTurnSeconds = 1.0;
    static constexpr double kRemoveDelaySeconds = 0.8;

    gw::Ref<gw::NavMeshAgent> agent;
    gw::Ref<gw::Animator> anim;
    bool isWalking = false;
    bool isDestroyed = false;
    // Sent to work: it works on arrival. A worker with isWork false is free.
    bool isWork = false;
    // Where the worker goes; its rotation is the working orientation.
    gw::Ref<gw::GameObject> targetMove;
    TypeRegion type = TypeRegion::LAND;
    // What a boat turns on arrival.
    gw::Ref<gw::GameObject> model;
    // Kept from WalkToTarget; nothing reads it.
    int targetIndex = 0;

    void Awake() override;
    void Update() override;

    // Starts a walk to `target`, replacing one in progress.
    void WalkToTarget(gw::Ref<gw::GameObject> target, bool work, int index, bool removeOnArrival);
    // Sets a working worker free: agent enabled, "Idle", isWork cleared.
    void StopWorkAnim();
    // Raises the agent's avoidance priority by `priority` and gives it a speed in [3, 4].
    void Settings(int priority);

private:
    void Arrive(gw::GameObject& target);

    gw::Tween turn_;
};

}  // namespace gushwell
