#pragma once
// Keeps a world object readable at any zoom (a marker over a pump, the buy
// hint of an empty plot): its scale is set so that `height` world units of
// it show between `minPixels` and `maxPixels` canvas pixels tall through
// the main camera; within that range it keeps the size it was made with.
#include "engine/core/Component.h"

namespace gushwell {

class KeepScreenSize : public gw::Component {
public:
    float height = 1;
    float minPixels = 0;
    float maxPixels = 1e9f;

    void Start() override { Keep(); }
    void LateUpdate() override { Keep(); }
    void Keep();
};

}  // namespace gushwell
