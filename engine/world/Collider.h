#pragma once
// A shape that ray casts can hit. Only active, enabled colliders are hit;
// the object's layer decides which ray casts see it.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/world/Ray.h"
#include "engine/world/RaycastHit.h"

namespace gw {

class Collider : public Component {
public:
    static constexpr bool kCopyable = true;
    ~Collider() override;

    // Where `ray` enters the shape within `maxDistance`. A ray that starts
    // inside the shape does not hit it (as a tap from inside a wall would not).
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
    // The shape's centre in world space.
    virtual glm::vec3 WorldCenter() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gw
