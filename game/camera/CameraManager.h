#pragma once
// The field's touch camera, on the rig that carries the view: drag to pan
// (with inertia once released), pinch or wheel to zoom with a soft end stop,
// a glide to a tapped object (as near as the bound lets the view rest), and
// the view kept inside the ground rectangle of CameraBoundScript. Input is
// ignored while the pointer is over the UI, but a release there still ends
// the gesture. Runs in LateUpdate, after the rest of the frame's per-frame work.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gw {
class Camera;
class VirtualCamera;
}  // namespace gw

namespace gushwell {

class CameraManager : public gw::Component {
public:
    // How far a finger must move on the ground before a drag starts, how
    // long a drag step may be after a large bounds correction, and how fast
    // inertia may carry on and when it stops.
    static constexpr float kDragThreshold = 0.2f;
    static constexpr float kMaxDragStep = 2.0f;
    static constexpr float kMaxInertiaStep = 0.2f;
    static constexpr float kInertiaStop = 0.05f;
    // Long enough to reach the top of the widest view of the largest field.
    static constexpr float kGroundRayLength = 400.0f;

    gw::Ref<gw::Camera> sceneCamera;
    gw::Ref<gw::VirtualCamera> cam;
    glm::vec3 lastPosition{0.0f};
    bool isDragCam = false;
    bool isPanningScene = false;
    glm::vec3 startDragPoint{0.0f};
    glm::vec3 previousDragPoint{0.0f};
    glm::vec3 _panVelocity{0.0f};
    int _previousTouchCount = 0;
    bool _touchCountChanged = false;
    bool _canPan = false;
    float _maxZoomFactor = 15;
    float _minZoomFactor = 5;
    static constexpr float _clampZoomOffset = 0.5f;
    glm::vec3 basePos{0.0f};
    float camCenterDistance_X = 50;
    float camCenterDistance_Z = 50;
    bool _isMovingCamera = false;
    glm::vec3 targetPos{0.0f};
    float speed = 5;
    float _speed = 0;
    bool maxDrag = false;
    glm::vec3 _touchPoint1{0.0f};
    glm::vec3 _touchPoint2{0.0f};
    bool _isZoomingStarted = false;
    float _previousPinchDistance = 0;
    float _oldZoom = -1;

    bool GetIsDragCam() const { return isDragCam; }

    // Glide so that the rig looks at `position` (at the rig's current height).
    void MoveCameraTo(const glm::vec3& position);
    void MoveCameraToBase();

    void Start() override;
    void LateUpdate() override;

    // The ground point under the pointer (touch 0 while a finger is down,
    // else the mouse) or under touch `index`; the last one found when the
    // ray meets no ground.
    glm::vec3 GetTouchPosition();
    glm::vec3 GetPosition(int touchIndex);
    void ClampCamera();

private:
    glm::vec3 GroundPointAt(const glm::vec2& screen);
    void MoveCameraToTarget(float dt);
    void RefreshTouchValues();
    void UpdatePan();
    void EndGesture();
    void UpdatePanInertia(float dt);
    void UpdateSceneZoom(float dt);
    void MoveRig(const glm::vec3& delta);
    void StartGlide();

    // Where the current glide ends: `targetPos` as near as the bound allows.
    glm::vec3 glideEnd_{0.0f};
};

}  // namespace gushwell
