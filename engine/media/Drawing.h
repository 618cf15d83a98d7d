#pragma once
// A picture drawn in code: simple shapes painted one over the other on a
// transparent canvas, their edges smoothed (each pixel an edge crosses
// sampled 4 x 4 times).
// Coordinates are pixels from the top left, y downwards; colours are straight
// RGBA from 0 to 1, blended over what is already there.
//
//   Drawing d(64, 64);
//   d.Disc({32, 32}, 30, {1.0f, 0.8f, 0.1f, 1.0f});
//   auto coin = std::make_shared<const Picture>(d.ToPicture());
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Picture.h"

namespace gw {

class Drawing {
public:
    Drawing(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // A rectangle from `low` to `high`, its corners rounded by `radius`.
    void Box(glm::vec2 low, glm::vec2 high, glm::vec4 color, float radius = 0);
    void Disc(glm::vec2 centre, float radius, glm::vec4 color);
    // A ring between two radii.
    void Ring(glm::vec2 centre, float inner, float outer, glm::vec4 color);
    // A polygon (its corners in order, either way round).
    void Polygon(const std::vector<glm::vec2>& corners, glm::vec4 color);
    // A stroke `thickness` wide from `a` to `b`, with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 color);
    // A rim of `color`, `width` pixels wide, around everything drawn so far
    // (behind it): a picture that stands out on any ground.
    void Halo(float width, glm::vec4 color);
    // Any shape: the points for which `inside` holds, within `low`..`high`.
    void Shape(glm::vec2 low, glm::vec2 high, const std::function<bool(glm::vec2)>& inside, glm::vec4 color);

    // {r, g, b, a} from 0 to 1 at a pixel; zeros outside.
    glm::vec4 At(int x, int y) const;
    Picture ToPicture() const;

private:
    int width_, height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace gw
