#pragma once
// An axis-aligned rectangle: its bottom-left corner and its size. A negative
// size from a caller is folded so that the size is never below zero.
#include <algorithm>

#include <glm/glm.hpp>

namespace gw {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {
        if (width < 0) x += width, width = -width;
        if (height < 0) y += height, height = -height;
    }
    static Rect FromMinMax(glm::vec2 a, glm::vec2 b) {
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    bool empty() const { return !(width > 0 && height > 0); }
    // Edges included, so that a point on the border of two rects hits both;
    // an empty rect holds no point.
    bool Contains(glm::vec2 p) const {
        return !empty() && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
        return hi.x < lo.x || hi.y < lo.y ? Rect(lo.x, lo.y, 0, 0) : FromMinMax(lo, hi);
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace gw
