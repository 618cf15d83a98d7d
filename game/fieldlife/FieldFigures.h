#pragma once
// The moving figures of a field scene, as blueprints:
//
//   Worker<i>                      agent, animator, WorkerManager
//       model/Body, model/Hat      (a boat: model/Hull, model/Cabin)
//   Character<i>/posWalkTarget/Point<n>        its wander targets
//   Character<i>/Person            agent, animator, collider, WorkerManager, NPCInteract
//       model/Body, model/Head, bubleChatInteract (hidden until tapped)
//   Dock                           what a sea field's characters walk on
//
// A scene lists its workers with GameManager (`.Into(&GameManager::workers)`
// in a blueprint). Shapes stand in for art. The templates "Worker", "Boat"
// and "Character" are registered for the binding test.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/blueprint/Node.h"
#include "game/field/WorkerManager.h"
#include "game/fieldlife/FieldLifeLayout.h"

namespace gushwell {

class FieldFigures {
public:
    static gw::Node Worker(int index, glm::vec3 at, WorkerManager::TypeRegion type);
    // One character; its bubble faces a camera whose rotation is `bubbleFacing`.
    static gw::Node Character(int index, const CharacterLayout& layout, const glm::quat& bubbleFacing);
    static gw::Node Dock(glm::vec3 centre, glm::vec3 size);

    static void RegisterTemplates();
};

}  // namespace gushwell
