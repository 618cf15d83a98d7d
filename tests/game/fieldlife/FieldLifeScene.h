#pragma once
// A small field for the worker and character tests: the game's engine on a
// test clock with recorded audio, and helpers that make stand points, figures
// with an agent and an animator that knows "Idle" and "Work", and characters
// with a hidden chat bubble.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Sprite.h"
#include "engine/world/Animator.h"
#include "engine/world/NavMeshAgent.h"
#include "engine/world/SphereCollider.h"
#include "game/field/WorkerManager.h"
#include "game/fieldlife/NPCInteract.h"
#include "game/foundation/SoundAssets.h"
#include "game/foundation/SoundManager.h"
#include "tests/support/GameDriver.h"

namespace gushwell::test {

struct FieldLifeScene {
    static gw::test::GameDriverOptions NoStartScene() {
        gw::test::GameDriverOptions o;
        o.loadStartScene = false;
        return o;
    }

    gw::test::GameDriver driver{NoStartScene()};

    // The sound service, published after one frame.
    SoundManager* Sound() {
        SoundAssets::BuildService();
        driver.Frames(1);
        return SoundManager::instance.Get();
    }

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

    // A character that wanders between `targets`, with a tap collider and a
    // hidden bubble above it that grows in ("in") when shown.
    static NPCInteract* Character(const std::string& name, glm::vec3 position,
                                  std::vector<gw::GameObject*> targets, bool withWorker = true) {
        gw::GameObject* go = withWorker ? Worker(name, position)->gameObject() : gw::GameObject::Create(name);
        go->transform().SetPosition(position);
        go->AddComponent<gw::SphereCollider>()->SetRadius(0.5f);
        auto* bubble = gw::GameObject::Create("Bubble", go);
        bubble->transform().SetLocalPosition({0, 2, 0});
        bubble->transform().SetRotation(glm::quat(glm::radians(glm::vec3(30, 45, 0))));
        auto* renderer = bubble->AddComponent<gw::ShapeRenderer>();
        renderer->SetShape(gw::ShapeRenderer::Shape::Quad);
        auto* tween = bubble->AddComponent<gw::TweenComponent>();
        tween->Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1), .from = glm::vec3(0),
                    .duration = 0.3});
        bubble->SetActive(false);
        auto* npc = go->AddComponent<NPCInteract>();
        npc->bubleChatInteract = renderer;
        npc->animInteract = tween;
        for (const char* chat : {"ChatHello", "ChatBusy", "ChatOil"})
            npc->bubleChats.push_back(std::make_shared<gw::Sprite>(chat, glm::ivec2(200, 120)));
        for (auto* t : targets) npc->posWalkTarget.emplace_back(t);
        return npc;
    }
};

inline float YawOf(const gw::GameObject* object) { return object->transform().eulerAngles().y; }

// The angle between two world rotations, in degrees.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

}  // namespace gushwell::test
