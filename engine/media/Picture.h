#pragma once
// A decoded picture: RGBA pixels, eight bits a channel, rows from the top.
// Shown in the scene as a sprite of the whole image whose pivot (the point
// placed at the object's position) is the centre and whose size in world
// units is its size in pixels divided by the pixels per unit.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace gw {

class Picture {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Picture() = default;
    // `rgba` holds width x height x 4 bytes; any other size, or a size that is
    // not positive, gives an empty picture.
    Picture(int width, int height, std::vector<uint8_t> rgba, glm::vec2 pivot = {0.5f, 0.5f},
            float pixelsPerUnit = kDefaultPixelsPerUnit);

    bool Empty() const { return width_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // {r, g, b, a} at column x, row y from the top; zeros outside the picture.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;

    glm::vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 WorldSize() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    glm::vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

}  // namespace gw
