#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace gw {
namespace {

// A line is as tall as its tallest item.
float LineHeight(const std::vector<LayoutItem>& items, size_t first, size_t last) {
    float height = 0;
    for (size_t i = first; i < last; ++i) height = std::max(height, std::max(0.0f, items[i].size.y));
    return height;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> VerticalLayoutGroup::Lines(const std::vector<LayoutItem>& items) {
    std::vector<std::pair<size_t, size_t>> lines;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].sameLine && !lines.empty())
            lines.back().second = i + 1;
        else
            lines.emplace_back(i, i + 1);
    }
    return lines;
}

std::vector<Rect> VerticalLayoutGroup::Place(const std::vector<LayoutItem>& given, const Rect& own) const {
    std::vector<LayoutItem> items = given;
    if (!childForceExpandWidth)
        for (auto& item : items) item.keepWidth = true;
    std::vector<Rect> out(items.size());
    const auto lines = Lines(items);
    float top = own.yMax() - padding.top;
    if (verticalAlign != 0) {
        float used = spacing * static_cast<float>(lines.empty() ? 0 : lines.size() - 1);
        for (const auto& [first, last] : lines) used += LineHeight(items, first, last);
        top -= (own.height - padding.top - padding.bottom - used) * verticalAlign;
    }
    const float left = own.x + padding.left;
    const float innerWidth = std::max(0.0f, own.width - padding.left - padding.right);
    for (const auto& [first, last] : lines) {
        const float height = LineHeight(items, first, last);
        auto place = [&](size_t i, float x, float w) {
            const float h = std::max(0.0f, items[i].size.y);
            out[i] = Rect(x, top - height + (height - h) / 2, w, h);
        };
        if (last - first == 1) {
            const LayoutItem& item = items[first];
            if (!item.keepWidth) {
                place(first, left, innerWidth);
            } else {
                const float w = std::max(0.0f, item.size.x);
                place(first, left + (innerWidth - w) * item.align, w);
            }
        } else {
            float fixed = spacing * static_cast<float>(last - first - 1);
            size_t flexible = 0;
            for (size_t i = first; i < last; ++i) {
                if (items[i].flexibleWidth)
                    ++flexible;
                else
                    fixed += std::max(0.0f, items[i].size.x);
            }
            const float share = flexible ? std::max(0.0f, innerWidth - fixed) / static_cast<float>(flexible) : 0;
            const float used = fixed + share * static_cast<float>(flexible);
            float x = left + (innerWidth - used) / 2;
            for (size_t i = first; i < last; ++i) {
                const float w = items[i].flexibleWidth ? share : std::max(0.0f, items[i].size.x);
                place(i, x, w);
                x += w + spacing;
            }
        }
        top -= height + spacing;
    }
    return out;
}

glm::vec2 VerticalLayoutGroup::PreferredSize(float width) const {
    const auto items = Items();
    const auto lines = Lines(items);
    float height = padding.top + padding.bottom;
    float widest = 0;
    for (const auto& [first, last] : lines) {
        float lineHeight = 0, lineWidth = spacing * static_cast<float>(last - first - 1);
        for (size_t i = first; i < last; ++i) {
            lineHeight = std::max(lineHeight, std::max(0.0f, items[i].size.y));
            lineWidth += std::max(0.0f, items[i].size.x);
        }
        height += lineHeight;
        widest = std::max(widest, lineWidth);
    }
    if (lines.size() > 1) height += spacing * static_cast<float>(lines.size() - 1);
    const float w = childForceExpandWidth ? width : widest + padding.left + padding.right;
    return {w, std::max(0.0f, height)};
}

}  // namespace gw
