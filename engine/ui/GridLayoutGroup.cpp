#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace gw {

int GridLayoutGroup::ColumnCount(float width) const {
    if (constraintCount > 0) return constraintCount;
    const float step = cellSize.x + spacing.x;
    const float inner = width - padding.left - padding.right;
    if (!(step > 0) || !std::isfinite(inner)) return 1;
    const float fit = std::floor((inner + spacing.x) / step);
    return fit >= 1 ? static_cast<int>(std::min(fit, 1e6f)) : 1;
}

std::vector<Rect> GridLayoutGroup::Place(const std::vector<LayoutItem>& items, const Rect& own) const {
    const int columns = ColumnCount(own.width);
    std::vector<Rect> out;
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const auto col = static_cast<float>(i % static_cast<size_t>(columns));
        const auto row = static_cast<float>(i / static_cast<size_t>(columns));
        const float x = own.x + padding.left + col * (cellSize.x + spacing.x);
        const float top = own.yMax() - padding.top - row * (cellSize.y + spacing.y);
        out.emplace_back(x, top - cellSize.y, cellSize.x, cellSize.y);
    }
    return out;
}

glm::vec2 GridLayoutGroup::PreferredSize(float width) const {
    const size_t n = Items().size();
    const auto columns = static_cast<size_t>(ColumnCount(width));
    const size_t rows = (n + columns - 1) / columns;
    const size_t used = std::min(n, columns);
    auto span = [](size_t count, float cell, float gap) {
        return count == 0 ? 0.0f : static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap;
    };
    return {padding.left + padding.right + span(used, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

}  // namespace gw
