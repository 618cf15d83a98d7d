#pragma once
// Where a UI node sits in its parent's rect, as blueprint data: the
// RectTransform settings in canvas units (the 1080x1920 reference canvas),
// with helpers for the common placements.
//
//   UiRect::Centered({900, 1100})      a centred 900x1100 box
//   UiRect::Fill()                     stretched over the parent
//   UiRect::Top(140)                   a full-width band along the top edge
//   UiRect::Bottom(160, 40)            a band 40 above the bottom edge
//   UiRect::Corner({120, 120})         the top-right corner
#include <glm/glm.hpp>

namespace gw {

class RectTransform;

struct UiRect {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};

    // Anchored at the parent's centre, `offset` from it.
    static UiRect Centered(glm::vec2 size, glm::vec2 offset = {0, 0});
    // Stretched over the parent with insets.
    static UiRect Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A full-width band `height` tall, `inset` below the parent's top edge.
    static UiRect Top(float height, float inset = 0);
    // A full-width band `height` tall, `inset` above the parent's bottom edge.
    static UiRect Bottom(float height, float inset = 0);
    // A box in the parent's top-right corner, `margin` in from both edges.
    static UiRect Corner(glm::vec2 size = {120, 120}, float margin = 20);

    // The same rect moved by `delta`.
    UiRect Moved(glm::vec2 delta) const;

    void ApplyTo(RectTransform& rect) const;
};

}  // namespace gw
