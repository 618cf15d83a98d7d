#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace gw {
namespace {

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.y}; }

// a / b per axis, 0 where b is 0 (a collapsed element has no inside).
glm::vec2 SafeDivide(glm::vec2 a, glm::vec2 b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f};
}

const Canvas* RootCanvasOn(const GameObject& object) {
    auto* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// `size`, with the axes that a content size fitter drives replaced by what
// the object's layout group needs.
glm::vec2 FittedSize(const GameObject& object, glm::vec2 size) {
    auto* fitter = object.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return size;
    glm::vec2 preferred = size;
    if (auto* group = object.GetComponent<LayoutGroup>()) {
        preferred = group->PreferredSize(size.x);
    } else if (auto* text = object.GetComponent<Text>()) {
        preferred.y = text->EstimatedHeight(size.x);
    } else if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->content) {
        preferred.y = scroll->content->LayoutSize().y;
    } else {
        return size;
    }
    if (fitter->fitWidth) size.x = preferred.x;
    if (fitter->fitHeight) {
        size.y = std::max(preferred.y, fitter->minHeight);
        if (fitter->maxHeight > 0) size.y = std::min(size.y, fitter->maxHeight);
    }
    return size;
}

}  // namespace

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = {-(left + right), -(bottom + top)};
    // The anchored position is measured from the pivot's point between the
    // anchors; the insets move that point by their pivot-weighted difference.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

glm::vec2 RectTransform::LayoutSize() const { return FittedSize(*gameObject(), sizeDelta); }

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child,
                                               const std::optional<Rect>& slot) {
    const Transform& t = child.transform();
    const glm::vec2 offset = Flat(t.localPosition());
    const glm::vec2 localScale = Flat(t.localScale());
    Frame f;
    f.scale = parent.scale * localScale;
    auto* rt = child.GetComponent<RectTransform>();
    if (!rt) {
        // A plain object passes its parent's area on, moved and scaled by its transform.
        f.origin = parent.ToScreen(offset);
        f.local = Rect::FromMinMax(SafeDivide(parent.local.min() - offset, localScale),
                                   SafeDivide(parent.local.max() - offset, localScale));
        return f;
    }
    glm::vec2 size, pivotPoint;
    if (slot) {
        size = slot->size();
        pivotPoint = slot->min() + rt->pivot * size;
    } else {
        const glm::vec2 lo = parent.local.min() + rt->anchorMin * parent.local.size();
        const glm::vec2 hi = parent.local.min() + rt->anchorMax * parent.local.size();
        size = glm::max(FittedSize(child, hi - lo + rt->sizeDelta), glm::vec2(0.0f));
        pivotPoint = glm::mix(lo, hi, rt->pivot) + rt->anchoredPosition;
    }
    f.origin = parent.ToScreen(pivotPoint + offset);
    f.local = Rect(-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y);
    return f;
}

RectTransform::Frame RectTransform::FrameOf(const GameObject& object) {
    if (auto* canvas = RootCanvasOn(object)) return canvas->RootFrame();
    const GameObject* parent = object.parent();
    if (!parent) return ChildFrame(Frame{}, object, std::nullopt);
    const Frame parentFrame = FrameOf(*parent);
    return ChildFrame(parentFrame, object, LayoutGroup::SlotFor(*parent, object, parentFrame.local));
}

Rect RectTransform::canvasRect() const {
    const Rect screen = screenRect();
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    return {screen.x / s, screen.y / s, screen.width / s, screen.height / s};
}

void RectTransform::SetScreenRect(const Rect& screen) {
    const GameObject* parent = gameObject()->parent();
    const Frame pf = parent ? FrameOf(*parent) : Frame{};
    const Transform& t = transform();
    const glm::vec2 scale = pf.scale * Flat(t.localScale());
    const glm::vec2 size = SafeDivide(screen.size(), glm::abs(scale));
    const glm::vec2 lo = pf.local.min() + anchorMin * pf.local.size();
    const glm::vec2 hi = pf.local.min() + anchorMax * pf.local.size();
    sizeDelta = size - (hi - lo);
    const glm::vec2 pivotScreen = screen.min() + pivot * screen.size();
    const glm::vec2 pivotPoint = SafeDivide(pivotScreen - pf.origin, pf.scale);
    anchoredPosition = pivotPoint - Flat(t.localPosition()) - glm::mix(lo, hi, pivot);
}

}  // namespace gw
