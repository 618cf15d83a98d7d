#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace gw {
namespace {

// Screen offset that keeps the content covering the view on one axis; a
// content smaller than the view is aligned with its top (alignMax) or left.
float Correction(float cMin, float cMax, float vMin, float vMax, bool alignMax) {
    if (cMax - cMin > vMax - vMin) {
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0;
    }
    return alignMax ? vMax - cMax : vMin - cMin;
}

}  // namespace

Rect ScrollRect::viewRect() const {
    if (auto* view = viewport.Get()) return view->screenRect();
    return RectTransform::FrameOf(*gameObject()).screen();
}

void ScrollRect::MoveContent(glm::vec2 screenDelta) {
    auto* c = content.Get();
    if (!c || !std::isfinite(screenDelta.x) || !std::isfinite(screenDelta.y)) return;
    const GameObject* parent = c->gameObject()->parent();
    const glm::vec2 scale = parent ? RectTransform::FrameOf(*parent).scale : glm::vec2(1.0f);
    if (scale.x != 0) c->anchoredPosition.x += screenDelta.x / scale.x;
    if (scale.y != 0) c->anchoredPosition.y += screenDelta.y / scale.y;
}

void ScrollRect::ClampContent() {
    auto* c = content.Get();
    if (!c) return;
    const Rect cr = c->screenRect(), vr = viewRect();
    glm::vec2 d(0.0f);
    if (horizontal) d.x = Correction(cr.x, cr.xMax(), vr.x, vr.xMax(), false);
    if (vertical) d.y = Correction(cr.y, cr.yMax(), vr.y, vr.yMax(), true);
    if (d != glm::vec2(0.0f)) MoveContent(d);
}

float ScrollRect::verticalNormalizedPosition() const {
    auto* c = content.Get();
    if (!c) return 1;
    const Rect cr = c->screenRect(), vr = viewRect();
    const float hidden = cr.height - vr.height;
    if (!(hidden > 0)) return 1;
    return std::clamp((vr.y - cr.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    auto* c = content.Get();
    if (!c || !std::isfinite(position)) return;
    const Rect cr = c->screenRect(), vr = viewRect();
    const float hidden = cr.height - vr.height;
    if (!(hidden > 0)) return;
    MoveContent({0, vr.y - std::clamp(position, 0.0f, 1.0f) * hidden - cr.y});
}

float ScrollRect::horizontalNormalizedPosition() const {
    auto* c = content.Get();
    if (!c) return 0;
    const Rect cr = c->screenRect(), vr = viewRect();
    const float hidden = cr.width - vr.width;
    if (!(hidden > 0)) return 0;
    return std::clamp((vr.x - cr.x) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    auto* c = content.Get();
    if (!c || !std::isfinite(position)) return;
    const Rect cr = c->screenRect(), vr = viewRect();
    const float hidden = cr.width - vr.width;
    if (!(hidden > 0)) return;
    MoveContent({vr.x - std::clamp(position, 0.0f, 1.0f) * hidden - cr.x, 0});
}

void ScrollRect::Scroll(float wheelDelta) {
    auto* c = content.Get();
    if (!c || !std::isfinite(wheelDelta) || wheelDelta == 0) return;
    // Turning the wheel up shows what is above: the content moves down. A
    // view that only scrolls sideways takes the wheel on its own axis.
    const float step = -wheelDelta * scrollSensitivity;
    if (vertical)
        c->anchoredPosition.y += step;
    else if (horizontal)
        c->anchoredPosition.x += step;
    ClampContent();
}

void ScrollRect::DragBy(glm::vec2 screenDelta) {
    MoveContent({horizontal ? screenDelta.x : 0.0f, vertical ? screenDelta.y : 0.0f});
    ClampContent();
}

}  // namespace gw
