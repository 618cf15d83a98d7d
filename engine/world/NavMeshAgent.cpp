#include "engine/world/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/world/ActiveSet.h"

namespace gw {
namespace {

// Arrival tolerance, so that a step that ends on the stopping distance counts.
constexpr float kArriveSlack = 1e-4f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled() || !Finite(target)) return false;
    destination_ = target;
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = glm::vec3(0.0f);
}

void NavMeshAgent::Warp(const glm::vec3& position) {
    if (!Finite(position)) return;
    transform().SetPosition(position);
    ResetPath();
}

float NavMeshAgent::remainingDistance() const {
    return hasPath_ ? glm::distance(transform().position(), destination_) : 0.0f;
}

void NavMeshAgent::SetSpeed(float speed) {
    if (std::isfinite(speed)) speed_ = std::max(0.0f, speed);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    if (std::isfinite(distance)) stoppingDistance_ = std::max(0.0f, distance);
}

void NavMeshAgent::SetAvoidancePriority(int priority) { avoidancePriority_ = std::clamp(priority, 0, 99); }

void NavMeshAgent::SetStopped(bool stopped) {
    isStopped_ = stopped;
    if (stopped) velocity_ = glm::vec3(0.0f);
}

void NavMeshAgent::Step(double dt) {
    if (!hasPath_ || isStopped_) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    if (!(dt > 0)) return;  // frozen time: nothing moves, nothing changes
    const glm::vec3 position = transform().position();
    const glm::vec3 toTarget = destination_ - position;
    const float distance = glm::length(toTarget);
    const float travel = std::min(speed_ * static_cast<float>(dt), distance - stoppingDistance_);
    if (distance <= stoppingDistance_ + kArriveSlack || travel <= 0) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 move = toTarget / distance * travel;
    transform().SetPosition(position + move);
    velocity_ = move / static_cast<float>(dt);
    if (updateRotation_ && (std::abs(move.x) > 1e-6f || std::abs(move.z) > 1e-6f))
        transform().SetRotation(glm::angleAxis(std::atan2(move.x, move.z), glm::vec3(0, 1, 0)));
    if (distance - travel <= stoppingDistance_ + kArriveSlack) velocity_ = glm::vec3(0.0f);
}

void NavMeshAgent::StepAll(double dt) {
    ActiveSet<NavMeshAgent>::ForEach([dt](NavMeshAgent* a) { a->Step(dt); });
}

void NavMeshAgent::OnEnable() { ActiveSet<NavMeshAgent>::Add(this); }

void NavMeshAgent::OnDisable() {
    ActiveSet<NavMeshAgent>::Remove(this);
    ResetPath();
}

NavMeshAgent::~NavMeshAgent() { ActiveSet<NavMeshAgent>::Remove(this); }

}  // namespace gw
