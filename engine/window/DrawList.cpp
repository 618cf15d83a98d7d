#include "engine/window/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/media/Picture.h"
#include "engine/window/Pixels.h"

namespace gw {
namespace {

// How far past a difference the lists are searched for the place where they
// agree again (operations skipped on both sides together), and how many
// comparisons a frame may spend on that before it is simply drawn whole.
constexpr size_t kLookAhead = 32;
constexpr long kComparisons = 40000;
// More changed rects than this are joined into one; the rest are joined
// down to a few (each rect is one pass over the operations).
constexpr size_t kManyRects = 64;
constexpr size_t kFewRects = 8;
// Two rects this close in area are one: a pass costs more than the pixels between them.
constexpr long kSlack = 48 * 48;

SDL_Rect Grown(SDL_Rect r, int by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Exact (SDL_FRectEquals allows for rounding).
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

void DrawList::Clear(glm::ivec2 size) {
    size_ = size;
    ops_.clear();
    points_.clear();
    pictures_.clear();
}

void DrawList::Add(DrawOp op) {
    SDL_Rect reach{0, 0, 0, 0};
    switch (op.kind) {
        case DrawOp::Kind::Fill:
        case DrawOp::Kind::Spans: reach = Outer(op.rect); break;
        // Lines and scaled pictures land on whole pixels SDL picks: a pixel of room.
        case DrawOp::Kind::Frame: reach = Grown(Outer(op.rect), 2); break;
        case DrawOp::Kind::Picture: reach = Grown(Outer(op.rect), 1); break;
        case DrawOp::Kind::Text:
            reach = {Px(std::round(op.rect.x)), Px(std::round(op.rect.y)), Px(op.rect.w), Px(op.rect.h)};
            break;
        case DrawOp::Kind::Convex:
        case DrawOp::Kind::Lines: {
            glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (uint32_t i = 0; i < op.count; ++i) {
                low = glm::min(low, points_[op.first + i]);
                high = glm::max(high, points_[op.first + i]);
            }
            reach = Outer({low.x, low.y, high.x - low.x, high.y - low.y});
            if (op.kind == DrawOp::Kind::Lines) reach = Grown(reach, 2);
            break;
        }
    }
    const SDL_Rect output{0, 0, size_.x, size_.y};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&reach, &op.clip, &inside) || !SDL_IntersectRect(&inside, &output, &op.bounds)) {
        if (op.count > 0) points_.resize(op.first);  // its points go with it
        return;
    }
    ops_.push_back(op);
}

void DrawList::Add(DrawOp op, const std::vector<glm::vec2>& points) {
    op.first = static_cast<uint32_t>(points_.size());
    op.count = static_cast<uint32_t>(points.size());
    if (op.count == 0) return;
    points_.insert(points_.end(), points.begin(), points.end());
    Add(op);
}

void DrawList::Keep(std::shared_ptr<const Picture> picture) { pictures_.push_back(std::move(picture)); }

bool DrawList::Same(const DrawOp& a, const DrawList& other, const DrawOp& b) const {
    if (a.kind != b.kind || !SameColor(a.color, b.color) || !SDL_RectEquals(&a.clip, &b.clip) || !SameRect(a.rect, b.rect) ||
        a.radii != b.radii || !SDL_RectEquals(&a.source, &b.source) || a.pixels != b.pixels || a.count != b.count)
        return false;
    return a.count == 0 || std::equal(points(a), points(a) + a.count, other.points(b));
}

std::vector<SDL_Rect> DrawList::Changes(const DrawList& before, const DrawList& after) {
    const SDL_Rect whole{0, 0, after.size_.x, after.size_.y};
    if (before.size_ != after.size_) return {whole};
    const auto& a = before.ops_;
    const auto& b = after.ops_;
    std::vector<SDL_Rect> changed;
    long budget = kComparisons;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (before.Same(a[i], after, b[j])) {
            ++i, ++j;
            continue;
        }
        // Where they agree again, skipping the fewest operations on both
        // sides; with none near, one replaced by another.
        size_t skipA = 1, skipB = 1;
        bool found = false;
        for (size_t k = 1; k <= kLookAhead && !found; ++k)
            for (size_t da = 0; da <= k && !found; ++da) {
                const size_t db = k - da;
                if (i + da >= a.size() || j + db >= b.size()) continue;
                if (--budget < 0) return {whole};
                if (before.Same(a[i + da], after, b[j + db])) skipA = da, skipB = db, found = true;
            }
        for (size_t n = 0; n < skipA; ++n) changed.push_back(a[i + n].bounds);
        for (size_t n = 0; n < skipB; ++n) changed.push_back(b[j + n].bounds);
        i += skipA, j += skipB;
    }
    for (; i < a.size(); ++i) changed.push_back(a[i].bounds);
    for (; j < b.size(); ++j) changed.push_back(b[j].bounds);
    return Merge(std::move(changed), after.size_);
}

std::vector<SDL_Rect> DrawList::Merge(std::vector<SDL_Rect> rects, glm::ivec2 size) {
    const SDL_Rect whole{0, 0, size.x, size.y};
    if (rects.empty()) return rects;
    if (rects.size() > kManyRects) {
        SDL_Rect all = rects.front();
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects.assign(1, all);
    }
    // Rects that overlap or nearly touch become one.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t x = 0; x < rects.size() && !joined; ++x)
            for (size_t y = x + 1; y < rects.size(); ++y) {
                const SDL_Rect u = Union(rects[x], rects[y]);
                if (SDL_HasIntersection(&rects[x], &rects[y]) || Area(u) <= Area(rects[x]) + Area(rects[y]) + kSlack) {
                    rects[x] = u;
                    rects.erase(rects.begin() + static_cast<long>(y));
                    joined = true;
                    break;
                }
            }
    }
    // Then the two that waste the fewest pixels together, until only a few are left.
    while (rects.size() > kFewRects) {
        size_t bx = 0, by = 1;
        long least = std::numeric_limits<long>::max();
        for (size_t x = 0; x < rects.size(); ++x)
            for (size_t y = x + 1; y < rects.size(); ++y) {
                const long waste = Area(Union(rects[x], rects[y])) - Area(rects[x]) - Area(rects[y]);
                if (waste < least) least = waste, bx = x, by = y;
            }
        rects[bx] = Union(rects[bx], rects[by]);
        rects.erase(rects.begin() + static_cast<long>(by));
    }
    long area = 0;
    for (const SDL_Rect& r : rects) area += Area(r);
    // Most of the screen changed: one pass over everything.
    if (area * 2 > Area(whole)) return {whole};
    return rects;
}

}  // namespace gw
