#pragma once
// A sphere around `center` (local space). Its world radius is `radius` times
// the largest axis of the object's world scale, so it stays round.
#include <cmath>

#include "engine/world/Collider.h"

namespace gw {

class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = std::isfinite(r) ? std::abs(r) : 0.0f; }
    float worldRadius() const;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    glm::vec3 WorldCenter() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace gw
