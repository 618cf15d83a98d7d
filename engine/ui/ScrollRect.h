#pragma once
// A view that shows part of a larger content and moves it by the wheel or
// by dragging (no inertia, no elastic edges: the content is kept covering
// the view, or at the top left when it is smaller). Presses on the content
// outside the view do not hit anything.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace gw {

class ScrollRect : public Component {
public:
    static constexpr bool kCopyable = true;
    Ref<RectTransform> content;
    // The visible area; empty means this object's own rect.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Canvas units moved per unit of wheel delta.
    float scrollSensitivity = 50;

    // 0 shows the bottom of the content, 1 its top (also while it all fits).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // 0 shows the left edge (also while it all fits), 1 the right edge.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);

    // A wheel turn; positive scrolls towards the top.
    void Scroll(float wheelDelta);
    // The content follows a drag of this many screen pixels.
    void DragBy(glm::vec2 screenDelta);
    // Moves the content back inside its limits (content that shrank).
    void ClampContent();

    // The visible area in screen pixels.
    Rect viewRect() const;

    void LateUpdate() override { ClampContent(); }

private:
    void MoveContent(glm::vec2 screenDelta);
};

}  // namespace gw
