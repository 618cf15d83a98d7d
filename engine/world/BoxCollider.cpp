#include "engine/world/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace gw {

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (!(maxDistance >= 0) || ray.direction == glm::vec3(0.0f)) return std::nullopt;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // A box squashed flat by a zero scale has no inside to enter.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The local ray is not renormalised, so its parameter stays the world distance.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = center_ - size_ * 0.5f;
    const glm::vec3 hi = center_ + size_ * 0.5f;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = axis;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return std::nullopt;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;

    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    RaycastHit hit;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = Ray::Normalized(glm::transpose(glm::mat3(toLocal)) * localNormal);
    hit.collider = const_cast<BoxCollider*>(this);
    return hit;
}

glm::vec3 BoxCollider::WorldCenter() const { return transform().TransformPoint(center_); }

}  // namespace gw
