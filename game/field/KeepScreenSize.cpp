/*
 * Measures the object's unscaled height in screen pixels and sets the scale that brings it into
 * range.
 */
#include "game/field/KeepScreenSize.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/world/Camera.h"

namespace gushwell {

void KeepScreenSize::Keep() {
    auto* camera = gw::Camera::main();
    if (!camera || !(camera->orthographicSize() > 0) || !(height > 0)) return;
    const float pixelsPerUnit = static_cast<float>(gw::Screen::height()) / (2 * camera->orthographicSize());
    const float shown = height * pixelsPerUnit;
    // With minPixels 40 and 20 pixels shown, the scale is 2. The inner max keeps the clamp's
    // bounds in order.
    const float scale = std::clamp(1.0f, minPixels / shown, std::max(minPixels, maxPixels) / shown);
    transform().SetLocalScale(glm::vec3(scale));
}

}  // namespace gushwell
