#include "game/field/WorkerManager.h"

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/time/Random.h"
#include "game/foundation/CustomDebug.h"

namespace gushwell {

void WorkerManager::Awake() {
    agent = gameObject()->GetComponent<gw::NavMeshAgent>();
    anim = gameObject()->GetComponentInChildren<gw::Animator>(true);
}

void WorkerManager::WalkToTarget(gw::Ref<gw::GameObject> target, bool work, int index, bool removeOnArrival) {
    if (!target) {
        // A stand point that is missing from the scene: keep whatever the
        // worker was doing rather than walk nowhere.
        CustomDebug::LogWarning(*this, "WalkToTarget without a target point; ignored");
        return;
    }
    targetMove = target;
    targetIndex = index;
    isDestroyed = removeOnArrival;
    isWork = work;
    auto* a = agent.Get();
    if (removeOnArrival && a) a->SetAvoidancePriority(a->avoidancePriority() - 1);
    if (isWork && a) a->SetEnabled(true);
    isWalking = true;
    if (auto* animator = anim.Get()) animator->SetBool("isWalking", true);
}

void WorkerManager::Update() {
    if (isWalking) {
        if (auto* target = targetMove.Get()) {
            const glm::vec3 goal = target->transform().position();
            const float distance = glm::distance(transform().position(), goal);
            if (distance > kArriveDistance) {
                // Every frame, so that a moving target is followed.
                if (auto* a = agent.Get()) a->SetDestination(goal);
            } else {
                Arrive(*target);
            }
        } else {
            // The target was destroyed on the way: the walk ends where it is.
            isWalking = false;
            if (auto* animator = anim.Get()) animator->SetBool("isWalking", false);
            if (auto* a = agent.Get()) a->ResetPath();
        }
    }
    if (auto* animator = anim.Get()) {
        const float speed = agent ? glm::length(agent->velocity()) : 0.0f;
        animator->SetFloat(type == TypeRegion::SEA ? "DriveSpeed" : "WalkSpeed", speed);
    }
}

void WorkerManager::Arrive(gw::GameObject& target) {
    isWalking = false;
    auto* animator = anim.Get();
    if (animator) animator->SetBool("isWalking", false);
    if (isWork) {
        // A boat turns its hull model and keeps its own heading; a walker turns itself.
        gw::GameObject* turning = type == TypeRegion::SEA ? model.Get() : gameObject();
        turn_.Kill();
        if (turning) turn_ = gw::Tween::Rotate(turning, target.transform().eulerAngles(), kTurnSeconds);
        if (animator) animator->Play("Work");
    }
    if (isDestroyed) gw::Destroy(gameObject(), kRemoveDelaySeconds);
}

void WorkerManager::StopWorkAnim() {
    if (!isWork) return;
    if (auto* a = agent.Get()) a->SetEnabled(true);
    if (auto* animator = anim.Get()) animator->Play("Idle");
    isWork = false;
}

void WorkerManager::Settings(int priority) {
    auto* a = agent.Get();
    if (!a) return;
    a->SetAvoidancePriority(a->avoidancePriority() + priority);
    a->SetSpeed(gw::Random::Range(3.0f, 4.0f));
}

}  // namespace gushwell
