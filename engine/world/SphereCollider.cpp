#include "engine/world/SphereCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace gw {

float SphereCollider::worldRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return radius_ * std::max(s.x, std::max(s.y, s.z));
}

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (!(maxDistance >= 0) || ray.direction == glm::vec3(0.0f)) return std::nullopt;
    const float r = worldRadius();
    if (!(r > 0)) return std::nullopt;
    const glm::vec3 c = WorldCenter();
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0) return std::nullopt;  // starts inside
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c) / r;
    hit.collider = const_cast<SphereCollider*>(this);
    return hit;
}

glm::vec3 SphereCollider::WorldCenter() const { return transform().TransformPoint(center_); }

}  // namespace gw
