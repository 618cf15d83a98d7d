#include "engine/media/Drawing.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

constexpr int kSamples = 4;

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length = glm::dot(ab, ab);
    const float t = length > 0 ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

}  // namespace

Drawing::Drawing(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::vec4(0.0f)) {}

void Drawing::Shape(glm::vec2 low, glm::vec2 high, const std::function<bool(glm::vec2)>& inside, glm::vec4 color) {
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x))), y0 = std::max(0, static_cast<int>(std::floor(low.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(high.x))), y1 = std::min(height_, static_cast<int>(std::ceil(high.y)));
    if (x1 <= x0 || y1 <= y0) return;
    // The pixels' corners first: a pixel whose corners and centre agree is
    // wholly in or out, and only the pixels an edge crosses are sampled.
    const int cw = x1 - x0 + 1;
    std::vector<char> corner(static_cast<size_t>(cw) * static_cast<size_t>(y1 - y0 + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            corner[static_cast<size_t>(y - y0) * cw + (x - x0)] = inside({static_cast<float>(x), static_cast<float>(y)});
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const size_t c = static_cast<size_t>(y - y0) * cw + (x - x0);
            const int corners = corner[c] + corner[c + 1] + corner[c + cw] + corner[c + cw + 1];
            const bool centre = inside({x + 0.5f, y + 0.5f});
            int hits = 0;
            if (corners == 4 && centre) {
                hits = kSamples * kSamples;
            } else if (corners != 0 || centre) {
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        if (inside({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples})) ++hits;
            }
            if (hits == 0) continue;
            const float a = color.a * static_cast<float>(hits) / (kSamples * kSamples);
            glm::vec4& d = pixels_[static_cast<size_t>(y) * width_ + x];
            const float out = a + d.a * (1 - a);
            const glm::vec3 rgb = out > 0 ? (glm::vec3(color) * a + glm::vec3(d) * d.a * (1 - a)) / out : glm::vec3(0.0f);
            d = glm::vec4(rgb, out);
        }
    }
}

void Drawing::Box(glm::vec2 low, glm::vec2 high, glm::vec4 color, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(high.x - low.x, high.y - low.y) / 2);
    Shape(low, high, [=](glm::vec2 p) {
        if (p.x < low.x || p.y < low.y || p.x > high.x || p.y > high.y) return false;
        const glm::vec2 nearest = glm::clamp(p, low + radius, high - radius);
        return glm::distance(p, nearest) <= radius;
    }, color);
}

void Drawing::Disc(glm::vec2 centre, float radius, glm::vec4 color) {
    Shape(centre - radius, centre + radius, [=](glm::vec2 p) { return glm::distance(p, centre) <= radius; }, color);
}

void Drawing::Ring(glm::vec2 centre, float inner, float outer, glm::vec4 color) {
    Shape(centre - outer, centre + outer, [=](glm::vec2 p) {
        const float d = glm::distance(p, centre);
        return d >= inner && d <= outer;
    }, color);
}

void Drawing::Polygon(const std::vector<glm::vec2>& corners, glm::vec4 color) {
    if (corners.size() < 3) return;
    glm::vec2 low = corners.front(), high = low;
    for (const auto& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    Shape(low, high, [&corners](glm::vec2 p) {
        // Even-odd crossings of a ray to the right.
        bool in = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const glm::vec2 a = corners[i], b = corners[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }, color);
}

void Drawing::Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color) {
    const float r = thickness / 2;
    Shape(glm::min(a, b) - r, glm::max(a, b) + r, [=](glm::vec2 p) { return SegmentDistance(p, a, b) <= r; }, color);
}

void Drawing::Halo(float width, glm::vec4 color) {
    const int r = static_cast<int>(std::ceil(width));
    std::vector<glm::vec4> out(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float near = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (static_cast<float>(dx * dx + dy * dy) <= width * width) near = std::max(near, At(x + dx, y + dy).a);
            const glm::vec4 top = pixels_[static_cast<size_t>(y) * width_ + x];
            const float under = color.a * near, a = top.a + under * (1 - top.a);
            const glm::vec3 rgb = a > 0 ? (glm::vec3(top) * top.a + glm::vec3(color) * under * (1 - top.a)) / a : glm::vec3(0.0f);
            out[static_cast<size_t>(y) * width_ + x] = glm::vec4(rgb, a);
        }
    }
    pixels_ = std::move(out);
}

glm::vec4 Drawing::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Picture Drawing::ToPicture() const {
    std::vector<uint8_t> rgba(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            rgba[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255.0f));
    return Picture(width_, height_, std::move(rgba));
}

}  // namespace gw
