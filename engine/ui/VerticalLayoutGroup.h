#pragma once
// Stacks the children from the top down, each as tall as its own height,
// `spacing` apart, inside the padding; by default each child is stretched
// to the inner width, otherwise it keeps its own width, at the left.
#include "engine/ui/LayoutGroup.h"

namespace gw {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;

    glm::vec2 PreferredSize(float width) const override;

protected:
    std::vector<Rect> Place(const std::vector<glm::vec2>& sizes, const Rect& own) const override;
};

}  // namespace gw
