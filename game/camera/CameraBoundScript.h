#pragma once
// The rectangle on the ground that the field camera keeps in view: centred on
// its own object, turned and scaled with it. Only the corners are read at run
// time; they are worked out whenever the rectangle is set.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "game/foundation/SceneSingleton.h"

namespace gushwell {

class CameraBoundScript : public SceneSingleton<CameraBoundScript> {
public:
    glm::vec3 CameraClampTopLeftPosition{0.0f};
    glm::vec3 CameraClampBottomRightPosition{0.0f};
    // The ground the centre of the view keeps over, on the world's x and z
    // axes (x, z of its low corner, then its size). The rectangle above is
    // turned to the view while a field's plots lie square to the world, so a
    // close view in one of its corners would otherwise see none of them.
    std::optional<gw::Rect> centreArea;

    const gw::Rect& Bound() const { return bound_; }
    // Only the width and height count; recomputes the corners from the
    // object's transform as it is now (the scene sets it once placed).
    void SetBound(const gw::Rect& bound);
    void RecomputeCorners();

    void Awake() override;

private:
    gw::Rect bound_;
};

}  // namespace gushwell
