#pragma once
// The root of a UI tree drawn over the screen. A root canvas (no canvas
// above it) lays its elements out in a portrait reference resolution of
// 1080x1920 scaled to the screen; by default it matches the width, so every
// phone shows the full width of the layout and a taller screen gains height.
// A nested canvas only changes the drawing order: with overrideSorting its
// own sortingOrder puts its subtree above (or below) the rest.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace gw {

class Canvas : public Component {
public:
    static constexpr bool kCopyable = true;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height; in between, a logarithmic blend.
    float matchWidthOrHeight = 0;
    bool overrideSorting = false;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    const Canvas* rootCanvas() const;
    // Screen pixels per canvas unit (a nested canvas answers for its root).
    float scaleFactor() const;
    // The root canvas's size in canvas units.
    glm::vec2 size() const;
    // A root canvas's own order; a nested one's own when it overrides the
    // sorting, else the order of the canvas above it.
    int effectiveSortingOrder() const;

    // A root canvas's frame: the whole screen.
    RectTransform::Frame RootFrame() const;
};

}  // namespace gw
