#pragma once
// Where a ray met a collider.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace gw {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace gw
