#pragma once
// How one child takes part in its parent's layout group, where it differs
// from the group's rule: left out of it (a sheet drawn behind the others),
// keeping its slot while hidden (a badge that comes and goes), on the line of
// the element before it (a row of buttons), keeping its own width (placed
// across the line by `align`), or taking a share of what its line leaves;
// or drawn behind the lines, as tall as they are and as wide as the inside
// of the group, `margin` bigger on every side (a modal's sheet, which grows
// with its content).
// The objects stay direct children of the group, where scripts reach them.
#include "engine/core/Component.h"

namespace gw {

class LayoutElement : public Component {
public:
    static constexpr bool kCopyable = true;

    bool ignoreLayout = false;
    bool keepsSlotWhenHidden = false;
    bool sameLine = false;
    bool keepWidth = false;
    // Across the line, for an element alone on it that keeps its width: 0 at
    // the left, 0.5 in the middle, 1 at the right.
    float align = 0.5f;
    bool flexibleWidth = false;
    bool behindLines = false;
    float margin = 0;
};

}  // namespace gw
