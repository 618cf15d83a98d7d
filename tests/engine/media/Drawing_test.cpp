// A picture drawn in code covers what its shapes cover: their inside whole,
// the pixels their edges cross in part, nothing outside; thin strokes too.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/Drawing.h"

namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};

float Covered(const gw::Drawing& d) {
    float sum = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) sum += d.At(x, y).a;
    return sum;
}

TEST(Drawing, AShapeCoversItsInsideWholeItsEdgesInPartAndNothingOutside) {
    gw::Drawing d(40, 40);
    d.Disc({20, 20}, 10, kRed);
    EXPECT_EQ(d.At(20, 20), kRed);
    EXPECT_EQ(d.At(2, 2).a, 0);
    int edge = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) edge += d.At(x, y).a > 0 && d.At(x, y).a < 1;
    EXPECT_GT(edge, 40) << "its rim smoothed";
    EXPECT_NEAR(Covered(d), 3.14159f * 100, 3) << "as much as the disc's area";

    // A stroke thinner than a pixel still shows, at about its share.
    gw::Drawing line(40, 10);
    line.Line({5, 5.3f}, {35, 5.3f}, 0.8f, kRed);
    EXPECT_NEAR(Covered(line), 30 * 0.8f, 2.5f);
    EXPECT_GT(line.At(20, 5).a, 0.5f);
}

}  // namespace
