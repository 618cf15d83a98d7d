#include "game/camera/CameraBoundScript.h"

#include "engine/core/GameObject.h"

namespace gushwell {

void CameraBoundScript::SetBound(const gw::Rect& bound) {
    bound_ = bound;
    RecomputeCorners();
}

void CameraBoundScript::RecomputeCorners() {
    const auto& t = transform();
    const glm::vec3 v = t.TransformVector(glm::vec3(-bound_.width / 2, bound_.height / 2, 0));
    const glm::vec3 centre = t.position();
    CameraClampTopLeftPosition = centre + v;
    CameraClampBottomRightPosition = centre - v;
}

void CameraBoundScript::Awake() {
    SceneSingleton::Awake();
    // The scene has placed the object by now: the corners follow its pose.
    RecomputeCorners();
}

}  // namespace gushwell
