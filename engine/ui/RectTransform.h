#pragma once
// Where a UI element sits inside its parent's rect: anchors, pivot, anchored
// position and size delta, in canvas units (the root canvas's reference
// resolution, scaled to the screen).
//
// The object's Transform stays what tweens and code move: its local position
// offsets the laid-out element (in its parent's canvas units) and its local
// scale scales it about its pivot, children included. Rotation is not part
// of UI geometry. A parent's layout group, when enabled, places the element
// instead of its anchors.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace gw {

class RectTransform : public Component {
public:
    static constexpr bool kCopyable = true;
    // How an element's local space (origin at its pivot, in canvas units) maps to screen pixels.
    struct Frame {
        glm::vec2 origin{0.0f};  // screen position of the pivot
        glm::vec2 scale{1.0f};   // screen pixels per local unit, per axis
        Rect local;              // the element's rect around its pivot

        Rect ToScreen(const Rect& r) const { return Rect::FromMinMax(ToScreen(r.min()), ToScreen(r.max())); }
        glm::vec2 ToScreen(glm::vec2 p) const { return origin + scale * p; }
        Rect screen() const { return ToScreen(local); }
    };

    // Plain settings; the geometry is computed from them on demand.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent's rect, with these insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The element's rect around its pivot, in its own canvas units.
    Rect rect() const { return FrameOf(*gameObject()).local; }
    Rect screenRect() const { return FrameOf(*gameObject()).screen(); }
    // In the root canvas's units, origin at its bottom left.
    Rect canvasRect() const;
    // The size it asks of a layout group: its size delta, or what its content size fitter gives.
    glm::vec2 LayoutSize() const;

    // Solves the anchored position and size delta so that the element covers
    // `screen` (for a copy placed over another element under a new parent).
    void SetScreenRect(const Rect& screen);

    // Geometry of any object: a root canvas covers the screen; an object
    // without a RectTransform passes its parent's rect on; an object outside
    // every canvas is measured against an empty rect at the screen origin.
    static Frame FrameOf(const GameObject& object);
    // The frame of `child` inside `parent`, placed in `slot` of the parent's
    // local rect by a layout group, or by its anchors when `slot` is empty.
    static Frame ChildFrame(const Frame& parent, const GameObject& child, const std::optional<Rect>& slot);
};

}  // namespace gw
