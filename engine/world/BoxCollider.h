#pragma once
// A box around `center` of `size`, both in the object's local space, so it
// turns and stretches with the object's world transform.
#include "engine/world/Collider.h"

namespace gw {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    const glm::vec3& size() const { return size_; }
    // Negative extents count as their magnitude; zero makes a flat box.
    void SetSize(const glm::vec3& s) { size_ = glm::abs(s); }

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    glm::vec3 WorldCenter() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace gw
