// The pictures drawn in code: each made once under its name, and the
// markers over a pump in colours that no pump model's picture uses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/media/Picture.h"
#include "game/style/Artwork.h"
#include "game/style/Palette.h"

namespace {

using gushwell::Artwork;

// CIE L*a*b* of an sRGB colour (D65), for distances as people see them.
glm::vec3 Lab(glm::vec3 c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const glm::vec3 l(linear(c.r), linear(c.g), linear(c.b));
    const glm::vec3 xyz(0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b, 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b,
                        0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b);
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    const glm::vec3 n(f(xyz.x / 0.95047f), f(xyz.y), f(xyz.z / 1.08883f));
    return {116 * n.y - 16, 500 * (n.x - n.y), 200 * (n.y - n.z)};
}

float Distance(glm::vec3 a, glm::vec3 b) { return glm::distance(Lab(a), Lab(b)); }

// A clear margin: colours this far apart are never taken for one another.
constexpr float kMargin = 25;

TEST(Artwork, EachPictureIsMadeOnceUnderItsName) {
    EXPECT_EQ(Artwork::Logo(), Artwork::Logo());
    EXPECT_EQ(Artwork::PumpJack(true, 2)->name(), "pumpjack-sea-2");
    EXPECT_EQ(Artwork::PumpJack(false, 9), Artwork::PumpJack(false, Artwork::kPumpLevels - 1)) << "levels are clamped";
    EXPECT_EQ(Artwork::MarkIcon(Artwork::Mark::Overhaul)->name(), "mark-overhaul");
    for (const auto& sprite : {Artwork::Logo(), Artwork::Pin(), Artwork::Coin(), Artwork::BuyHint(),
                               Artwork::PumpJack(false, 0), Artwork::MarkIcon(Artwork::Mark::Claim)}) {
        ASSERT_NE(sprite->picture(), nullptr) << sprite->name();
        EXPECT_EQ(glm::ivec2(sprite->picture()->Width(), sprite->picture()->Height()), sprite->pixelSize()) << sprite->name();
    }
}

// Every marker colour lies a clear margin from every colour a pump model
// shows: the palette's frames and counterweights, and every opaque pixel of
// every pump picture of both territories and all levels.
TEST(Artwork, EveryMarkerColourStandsApartFromEveryPumpModelsColours) {
    for (const auto mark : {Artwork::Mark::Countdown, Artwork::Mark::Claim, Artwork::Mark::Maintenance, Artwork::Mark::Overhaul}) {
        const glm::vec3 colour(Artwork::MarkColor(mark));
        SCOPED_TRACE(Artwork::MarkIcon(mark)->name());
        for (int level = 0; level < Artwork::kPumpLevels; ++level) {
            EXPECT_GE(Distance(colour, glm::vec3(gushwell::Palette::PumpFrames[level])), kMargin) << level;
            EXPECT_GE(Distance(colour, glm::vec3(gushwell::Palette::PumpWeights[level])), kMargin) << level;
            for (const bool sea : {false, true}) {
                const auto& picture = *Artwork::PumpJack(sea, level)->picture();
                float nearest = 1e9f;
                for (int y = 0; y < picture.Height(); ++y)
                    for (int x = 0; x < picture.Width(); ++x) {
                        const auto p = picture.PixelAt(x, y);
                        if (p[3] < 128) continue;
                        nearest = std::min(nearest, Distance(colour, glm::vec3(p[0], p[1], p[2]) / 255.0f));
                    }
                EXPECT_GE(nearest, kMargin) << (sea ? "sea" : "land") << " level " << level;
            }
        }
    }
}

}  // namespace
