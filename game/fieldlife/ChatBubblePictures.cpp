/*
 * Paints the chat bubble sprites pixel by pixel: Make walks a 96 by 72 RGBA grid, tests each pixel
 * centre against a rounded body and a triangular tail, outlines the two as one shape, and lets a
 * sign function recolour the inside. All builds the sprites on its first call and returns the same
 * list afterwards.
 */
#include "game/fieldlife/ChatBubblePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/media/Picture.h"

namespace gushwell {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 72;
constexpr int kBodyHeight = 56;  // the tail hangs below the body
constexpr float kCorner = 14;
constexpr float kInset = 3;  // room for the outline

using Rgba = std::array<uint8_t, 4>;
// The sign's colour at a pixel of the body, centred on (0, 0), or none.
using Sign = std::function<bool(float x, float y, Rgba& colour)>;

bool InBody(float x, float y) {
    // A rounded rectangle over the top rows.
    const float cx = std::clamp(x, kInset + kCorner, kWidth - kInset - kCorner);
    // The bottom has no inset: the body reaches y 56, and the tail starts one row higher so that
    // no seam shows.
    const float cy = std::clamp(y, kInset + kCorner, kBodyHeight - kCorner);
    return std::hypot(x - cx, y - cy) <= kCorner;
}

bool InTail(float x, float y) {
    // A small triangle under the body, pointing down and to the left.
    if (y < kBodyHeight - 1 || y >= kHeight - kInset) return false;
    // At y 55 the tail spans x 30 to 48; at y 68, t is 1 and both edges meet at 18. Further down
    // left exceeds right, so no pixel passes.
    const float t = (y - (kBodyHeight - 1)) / static_cast<float>(kHeight - kInset - kBodyHeight);
    const float left = 30 - 12 * t, right = 48 - 30 * t;
    return x >= left && x <= right;
}

std::shared_ptr<const gw::Sprite> Make(const std::string& name, const Sign& sign) {
    // Zeroed pixels are fully transparent, so those skipped below stay clear.
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight * 4), 0);
    for (int row = 0; row < kHeight; ++row) {
        for (int col = 0; col < kWidth; ++col) {
            const float x = col + 0.5f, y = row + 0.5f;
            auto inside = [](float px, float py) { return InBody(px, py) || InTail(px, py); };
            const bool outline = !inside(x, y);
            // An outside pixel belongs to the outline when the shape lies 2 pixels away along
            // either axis.
            if (outline && !(inside(x - 2, y) || inside(x + 2, y) || inside(x, y - 2) || inside(x, y + 2)))
                continue;
            Rgba colour = outline ? Rgba{60, 60, 70, 255} : Rgba{255, 255, 255, 255};
            // Moves the origin to the body's centre at (48, 28), with y growing downward. The
            // returned bool is not read: a sign leaves the colour white where it draws nothing.
            if (!outline) sign(x - kWidth / 2.0f, y - kBodyHeight / 2.0f, colour);
            std::copy(colour.begin(), colour.end(), pixels.begin() + (row * kWidth + col) * 4);
        }
    }
    auto picture = std::make_shared<gw::Picture>(kWidth, kHeight, std::move(pixels));
    return std::make_shared<gw::Sprite>(name, glm::ivec2(kWidth, kHeight), std::move(picture));
}

bool Disc(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) <= r; }

}  // namespace

const std::vector<std::shared_ptr<const gw::Sprite>>& ChatBubblePictures::All() {
    static const std::vector<std::shared_ptr<const gw::Sprite>> all = {
        Make("ChatDots",
             [](float x, float y, Rgba& c) {
                 // The comma expression sets the colour first and then returns true.
                 for (float cx : {-18.0f, 0.0f, 18.0f})
                     if (Disc(x, y, cx, 0, 6)) return c = {70, 70, 80, 255}, true;
                 return false;
             }),
        Make("ChatOil",
             [](float x, float y, Rgba& c) {
                 // A drop: a disc with a point on top.
                 const bool drop = Disc(x, y, 0, 6, 12) || (y < 6 && y > -20 && std::abs(x) < (y + 20) * 0.45f);
                 if (drop) c = Disc(x, y, -4, 8, 3) ? Rgba{120, 120, 130, 255} : Rgba{25, 25, 30, 255};
                 return drop;
             }),
        Make("ChatCoin",
             [](float x, float y, Rgba& c) {
                 if (!Disc(x, y, 0, 0, 17)) return false;
                 // A face of radius 12 on a disc of 17 leaves a rim 5 wide.
                 c = Disc(x, y, 0, 0, 12) ? Rgba{250, 200, 40, 255} : Rgba{200, 140, 20, 255};
                 // Comes last, so that the bar covers the face.
                 if (std::abs(x) < 2.5f && std::abs(y) < 8) c = {200, 140, 20, 255};
                 return true;
             }),
        Make("ChatHeart",
             [](float x, float y, Rgba& c) {
                 // Two discs and a point below them.
                 const bool heart = Disc(x, y, -8, -5, 9) || Disc(x, y, 8, -5, 9) ||
                                    (y >= -5 && y < 16 && std::abs(x) < (16 - y) * 0.8f);
                 // The point is 16.8 wide to each side at y -5, close to the discs' outer edge at
                 // 17, and narrows to nothing at y 16.
                 if (heart) c = {225, 50, 70, 255};
                 return heart;
             }),
    };
    return all;
}

}  // namespace gushwell
