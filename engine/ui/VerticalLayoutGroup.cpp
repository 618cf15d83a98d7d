#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace gw {

std::vector<Rect> VerticalLayoutGroup::Place(const std::vector<glm::vec2>& sizes, const Rect& own) const {
    std::vector<Rect> out;
    out.reserve(sizes.size());
    float top = own.yMax() - padding.top;
    const float innerWidth = std::max(0.0f, own.width - padding.left - padding.right);
    for (const auto& size : sizes) {
        const float h = std::max(0.0f, size.y);
        const float w = childForceExpandWidth ? innerWidth : std::max(0.0f, size.x);
        out.emplace_back(own.x + padding.left, top - h, w, h);
        top -= h + spacing;
    }
    return out;
}

glm::vec2 VerticalLayoutGroup::PreferredSize(float width) const {
    const auto sizes = ItemSizes();
    float height = padding.top + padding.bottom;
    float widest = 0;
    for (const auto& size : sizes) {
        height += std::max(0.0f, size.y);
        widest = std::max(widest, size.x);
    }
    if (sizes.size() > 1) height += spacing * static_cast<float>(sizes.size() - 1);
    const float w = childForceExpandWidth ? width : widest + padding.left + padding.right;
    return {w, std::max(0.0f, height)};
}

}  // namespace gw
