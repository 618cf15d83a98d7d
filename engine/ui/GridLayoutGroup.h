#pragma once
// Places the children in cells of `cellSize`, left to right from the top
// left, `spacing` apart inside the padding. With `constraintCount` above 0
// there are that many columns; with 0, as many as fit the inner width (at
// least one).
#include "engine/ui/LayoutGroup.h"

namespace gw {

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    int constraintCount = 0;

    int ColumnCount(float width) const;
    glm::vec2 PreferredSize(float width) const override;

protected:
    std::vector<Rect> Place(const std::vector<LayoutItem>& items, const Rect& own) const override;
};

}  // namespace gw
