#pragma once
// A camera looking down its object's forward axis (+z), up along +y, over the
// whole screen. Orthographic by default: `orthographicSize` is half the
// visible height in world units and the width follows the screen's aspect.
// Screen points are in pixels from the bottom left; the camera's pose is its
// object's world position and rotation (scale is ignored).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/world/Ray.h"

namespace gw {

class Camera : public Component {
public:
    // The first live camera marked as main (the earliest enabled), or nullptr.
    static Camera* main();

    bool isMain() const { return isMain_; }
    void SetMain(bool main) { isMain_ = main; }

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }
    // Kept above a tiny positive size; a non-finite value is ignored.
    void SetOrthographicSize(float size);
    // Vertical field of view in degrees (perspective only), kept in 0.01..179.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    // The far plane is kept beyond the near plane.
    void SetClipPlanes(float nearPlane, float farPlane);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // A ray from the near plane through the screen point (its z is ignored).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }
    // Pixels, with z the distance in front of the camera along its forward axis.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a screen point at depth z (world units in front of the camera).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    glm::vec3 ToWorld(const glm::vec3& cameraLocal) const;
    glm::vec3 ToCameraLocal(const glm::vec3& world) const;
    // Half the visible extent at distance 1 (perspective) or overall (orthographic).
    glm::vec2 HalfExtent() const;

    bool isMain_ = false;
    bool orthographic_ = true;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
};

}  // namespace gw
