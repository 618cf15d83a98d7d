#include "engine/media/Picture.h"

#include <utility>

namespace gw {

Picture::Picture(int width, int height, std::vector<uint8_t> rgba, glm::vec2 pivot, float pixelsPerUnit)
    : pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {
    if (width <= 0 || height <= 0) return;
    const uint64_t expected = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    if (rgba.size() != expected) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

std::array<uint8_t, 4> Picture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

glm::vec2 Picture::WorldSize() const {
    return {static_cast<float>(width_) / pixelsPerUnit_, static_cast<float>(height_) / pixelsPerUnit_};
}

}  // namespace gw
