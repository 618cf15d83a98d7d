#pragma once
// A navigation agent that steers its object in a straight line toward its
// destination at `speed`, stopping once within `stoppingDistance` of it. There
// is no navigation surface and no avoidance: the priority is kept for callers
// only. Agents move in the world step after LateUpdate, on scaled time.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace gw {

class NavMeshAgent : public Component {
public:
    // Sets the target; false (and nothing kept) while the agent is not active
    // and enabled, or for a non-finite point.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    // Forgets the destination; the agent stands still.
    void ResetPath();
    // Moves the object there at once and forgets the destination.
    void Warp(const glm::vec3& position);

    bool hasPath() const { return hasPath_; }
    // Straight-line distance to the destination; 0 without one.
    float remainingDistance() const;
    // The movement of the last step, in units per second; zero once stopped.
    const glm::vec3& velocity() const { return velocity_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed);  // at least 0
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);  // at least 0
    int avoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int priority);  // kept in 0..99
    bool isStopped() const { return isStopped_; }
    void SetStopped(bool stopped);
    // When on, a moving agent turns about the vertical axis to face where it goes.
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }

    // One step of `dt` seconds (the world step calls it).
    void Step(double dt);
    // Every live agent of the current engine.
    static void StepAll(double dt);

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

private:
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    bool hasPath_ = false;
    float speed_ = 3.5f;
    float stoppingDistance_ = 0;
    int avoidancePriority_ = 50;
    bool isStopped_ = false;
    bool updateRotation_ = true;
};

}  // namespace gw
