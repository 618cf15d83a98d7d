#include "game/field/FollowWorldPoint.h"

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
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(screen) / scale;
}

}  // namespace gushwell
