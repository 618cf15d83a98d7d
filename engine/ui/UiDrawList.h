#pragma once
// Every graphic the canvases show, back to front: by canvas sorting order,
// then in hierarchy order (children after their parent, later siblings after
// earlier ones, scene roots before persistent roots). One walk of the UI tree
// serves both the drawing and the ray cast, so what is hit is what is seen.
//
// A graphic is listed when it is active and enabled, sits on an object with
// a RectTransform and lies under an enabled canvas. `clip` is the visible
// area of the scroll views around it (none outside every scroll view).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace gw {

class Graphic;
class World;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    RectTransform::Frame frame;  // of the graphic's object
    std::optional<Rect> clip;    // screen pixels
    int sortingOrder = 0;
    size_t drawIndex = 0;
    bool blocksRaycasts = true;  // no enclosing canvas group turns it off

    Rect screen() const { return frame.screen(); }
    // Shown on screen at all: inside its clip (an empty clip hides it).
    bool Visible() const;
};

std::vector<UiDrawItem> CollectUiDrawList(const World& world);

}  // namespace gw
