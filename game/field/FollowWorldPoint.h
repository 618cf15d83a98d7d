#pragma once
// Keeps a UI element over a point of the world as the camera moves (a
// pump's timer panel above its pump).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gushwell {

class FollowWorldPoint : public gw::Component {
public:
    gw::Ref<gw::GameObject> target;
    // When both are set, the element is shrunk (never grown) so that
    // `fitHeight` canvas units stay no taller on screen than `fitWorld`
    // world units: a zoomed-out view keeps a pump's panel off its neighbours.
    float fitHeight = 0;
    float fitWorld = 0;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    void Follow();
};

}  // namespace gushwell
