/*
 * Calls a paint function once for each pixel, row by row, and packs the colours as RGBA bytes into
 * a Picture that the returned Sprite is built on.
 */
#include "game/style/PaintedSprite.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/media/Picture.h"

namespace gushwell {
namespace {

// Adding 0.5 rounds instead of truncating: 0.5 becomes 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::shared_ptr<const gw::Sprite> PaintedSprite(std::string name, glm::ivec2 size,
                                                const std::function<glm::vec4(int x, int y)>& paint) {
    // A negative side becomes 0, so the buffer size cannot wrap and paint is not called.
    const glm::ivec2 s = glm::max(size, glm::ivec2(0));
    std::vector<uint8_t> rgba(static_cast<size_t>(s.x) * static_cast<size_t>(s.y) * 4);
    for (int y = 0; y < s.y; ++y) {
        for (int x = 0; x < s.x; ++x) {
            const glm::vec4 c = paint(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * s.x + x) * 4];
            for (int i = 0; i < 4; ++i) p[i] = Channel(c[i]);
        }
    }
    auto picture = std::make_shared<const gw::Picture>(s.x, s.y, std::move(rgba));
    return std::make_shared<const gw::Sprite>(std::move(name), s, picture);
}

}  // namespace gushwell
