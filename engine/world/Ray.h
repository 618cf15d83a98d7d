#pragma once
// A half-line in world space. The direction is kept unit length (a zero
// direction stays zero and hits nothing), so distances along it are in world units.
#include <cmath>

#include <glm/glm.hpp>

namespace gw {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(Normalized(d)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    static glm::vec3 Normalized(const glm::vec3& d) {
        const float len = glm::length(d);
        return len > 1e-12f && std::isfinite(len) ? d / len : glm::vec3(0.0f);
    }
};

}  // namespace gw
