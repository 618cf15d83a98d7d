#pragma once
// Stacks the children from the top down in lines, `spacing` apart inside the
// padding, each line as tall as its tallest child. A child is a line of its
// own unless its LayoutElement puts it on the line before (a row of
// buttons). Alone on its line a child is stretched to the inner width by
// default, otherwise it keeps its own width: at the left, or where its
// LayoutElement aligns it. On a shared line the children keep their widths
// (the flexible ones share what is left), `spacing` apart, and the line is
// centred; each child is centred on its line's height. The lines start at
// the top, or lower by `verticalAlign` of the room they leave (0.5 centres
// them: a modal's content on its sheet).
#include "engine/ui/LayoutGroup.h"

namespace gw {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    float verticalAlign = 0;

    glm::vec2 PreferredSize(float width) const override;

protected:
    std::vector<Rect> Place(const std::vector<LayoutItem>& items, const Rect& own) const override;

private:
    // Each line as the indexes of its items: first and one past the last.
    static std::vector<std::pair<size_t, size_t>> Lines(const std::vector<LayoutItem>& items);
};

}  // namespace gw
