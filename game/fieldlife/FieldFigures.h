#pragma once
// The moving figures of a field scene, as the scene builder places them: a
// worker on foot or a boat ("Worker<i>", an agent, the figures' animation
// controller, its "model"), and the wandering characters ("Characters/
// Character<i>" with their "bubleChatInteract" bubble, and their wander
// targets "Characters/posWalkTarget<i>/Point<n>"). Shapes stand in for art.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/fieldlife/FieldLifeLayout.h"
#include "game/fieldlife/NPCInteract.h"
#include "game/fieldlife/WorkerManager.h"

namespace gw {
class GameObject;
}

namespace gushwell {

class FieldFigures {
public:
    static WorkerManager* Worker(int index, glm::vec3 at, WorkerManager::TypeRegion type);
    // One character; its bubble faces the camera whose rotation is `bubbleFacing`.
    static NPCInteract* Character(int index, const CharacterLayout& layout, gw::GameObject* group,
                                  const glm::quat& bubbleFacing);
    // Every character of `layouts` under a "Characters" root, and on a sea
    // field the dock they walk on.
    static std::vector<NPCInteract*> Characters(const std::vector<CharacterLayout>& layouts,
                                                const glm::quat& bubbleFacing);
    static gw::GameObject* Dock(glm::vec3 centre, glm::vec3 size);
};

}  // namespace gushwell
