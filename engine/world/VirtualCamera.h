#pragma once
// A virtual camera: a lens and a pose that drive the main camera. Of the live
// virtual cameras the one with the highest priority drives it (on a tie, the
// one enabled last). Each frame, in the world step after LateUpdate, the main
// camera takes its orthographic size and, unless `followsTransform` is off,
// its object's world position and rotation. A new lens size reaches the main
// camera at once too, so that code projecting points right after a zoom sees it.
#include "engine/core/Component.h"

namespace gw {

class Camera;

class VirtualCamera : public Component {
public:
    static VirtualCamera* active();

    float orthographicSize() const { return orthographicSize_; }
    // Kept above a tiny positive size; a non-finite value is ignored.
    void SetOrthographicSize(float size);
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    bool followsTransform() const { return followsTransform_; }
    void SetFollowsTransform(bool follow) { followsTransform_ = follow; }

    // Puts the active virtual camera's lens and pose on the main camera.
    static void DriveMainCamera();

    void OnEnable() override;
    void OnDisable() override;
    ~VirtualCamera() override;

private:
    void ApplyTo(Camera& camera) const;

    float orthographicSize_ = 5;
    int priority_ = 10;
    bool followsTransform_ = true;
};

}  // namespace gw
