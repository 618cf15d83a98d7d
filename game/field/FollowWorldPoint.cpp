/*
 * Projects the target through the main camera and pins this element to the resulting screen point,
 * then may scale it down for wide views. Without a camera, rect or target it keeps its last place.
 */
#include "game/field/FollowWorldPoint.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace gushwell {

void FollowWorldPoint::Follow() {
    auto* camera = gw::Camera::main();
    auto* rect = gameObject()->GetComponent<gw::RectTransform>();
    auto* point = target.Get();
    if (!camera || !rect || !point) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(point->transform().position());
    const auto* canvas = gameObject()->GetComponentInParent<gw::Canvas>();
    // Screen pixels become canvas units through this factor.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(screen) / scale;
    if (fitHeight > 0 && fitWorld > 0 && camera->orthographicSize() > 0) {
        const float pixelsPerUnit = static_cast<float>(gw::Screen::height()) / (2 * camera->orthographicSize());
        // At 54 pixels per unit, a fitWorld of 2 allows 108 pixels, so a 216-unit panel at scale 1
        // shrinks to 0.5.
        const float shrink = std::min(1.0f, fitWorld * pixelsPerUnit / (fitHeight * scale));
        transform().SetLocalScale(glm::vec3(shrink, shrink, 1));
    }
}

}  // namespace gushwell
