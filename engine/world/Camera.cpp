#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/world/ActiveSet.h"

namespace gw {
namespace {
constexpr float kMinSize = 1e-4f;
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::main() {
    return ActiveSet<Camera>::FindFirst([](Camera* c) { return c->isMain_; });
}

void Camera::SetOrthographicSize(float size) {
    if (!std::isfinite(size)) return;
    orthographicSize_ = std::max(kMinSize, size);
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) return;
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane)) return;
    near_ = std::max(0.0f, nearPlane);
    far_ = std::max(near_ + 0.01f, farPlane);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::vec2 Camera::HalfExtent() const {
    const float halfHeight =
        orthographic_ ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::ToWorld(const glm::vec3& local) const {
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ToCameraLocal(const glm::vec3& world) const {
    return glm::inverse(transform().rotation()) * (world - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 onNear = ScreenToWorldPoint(glm::vec3(screen, near_));
    if (orthographic_) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 local = ToCameraLocal(world);
    const glm::vec2 half = HalfExtent();
    glm::vec2 ndc(local.x / half.x, local.y / half.y);
    if (!orthographic_) {
        // A point in the camera's own plane has no projection; keep it finite.
        const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
        ndc /= depth;
    }
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 ndc(2.0f * screen.x / static_cast<float>(pixelWidth()) - 1.0f,
                        2.0f * screen.y / static_cast<float>(pixelHeight()) - 1.0f);
    glm::vec2 xy = ndc * HalfExtent();
    if (!orthographic_) xy *= screen.z;
    return ToWorld(glm::vec3(xy, screen.z));
}

void Camera::OnEnable() { ActiveSet<Camera>::Add(this); }
void Camera::OnDisable() { ActiveSet<Camera>::Remove(this); }
Camera::~Camera() { ActiveSet<Camera>::Remove(this); }

}  // namespace gw
