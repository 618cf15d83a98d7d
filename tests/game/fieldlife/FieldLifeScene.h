#pragma once
// A small field for the worker and character tests: the standard engine on a
// test clock, and helpers that make stand points and figures with an agent
// and an animator that knows "Idle" and "Work".
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/host/EngineSetup.h"
#include "engine/host/TestDriver.h"
#include "engine/world/Animator.h"
#include "engine/world/NavMeshAgent.h"
#include "game/fieldlife/WorkerManager.h"

namespace gushwell::test {

struct FieldLifeScene {
    gw::TestDriver driver;

    FieldLifeScene() { gw::InstallEngineSystems(driver.engine()); }

    static gw::AnimatorController Controller() {
        gw::AnimatorController c;
        c.AddState("Idle", 1.0, true).AddState("Walk", 1.0, true).AddState("Work", 1.0, true);
        return c;
    }

    // A stand point at `position` facing `yawDegrees` about the vertical axis.
    static gw::GameObject* Point(const std::string& name, glm::vec3 position, float yawDegrees = 0) {
        auto* point = gw::GameObject::Create(name);
        point->transform().SetPosition(position);
        point->transform().SetEulerAngles({0, yawDegrees, 0});
        return point;
    }

    // A figure with an agent (speed 2) and, below it, a model with the animator.
    // Components are added in the order the scene would build them.
    static WorkerManager* Worker(const std::string& name, glm::vec3 position,
                                 WorkerManager::TypeRegion type = WorkerManager::TypeRegion::LAND,
                                 bool withAgent = true, bool withAnimator = true) {
        auto* go = gw::GameObject::Create(name);
        go->transform().SetPosition(position);
        if (withAgent) go->AddComponent<gw::NavMeshAgent>()->SetSpeed(2);
        auto* model = gw::GameObject::Create("Model", go);
        if (withAnimator) model->AddComponent<gw::Animator>()->SetController(Controller());
        auto* worker = go->AddComponent<WorkerManager>();
        worker->type = type;
        worker->model = model;
        return worker;
    }
};

inline float YawOf(const gw::GameObject* object) { return object->transform().eulerAngles().y; }

// The angle between two world rotations, in degrees.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

}  // namespace gushwell::test
