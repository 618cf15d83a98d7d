// How each field's camera frames its plots on the 1080 x 1920 portrait
// screen, how far it may be panned, and where the pumps' timer panels sit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/field/FieldLayout.h"
#include "tests/game/field/FieldTestScene.h"

namespace {

using gushwell::FieldLayout;

constexpr float kWidth = 1080, kHeight = 1920;
// The tallest pump model's height, a pump's reach from its plot's centre on
// the ground, and the ground left around the outermost pumps.
constexpr float kPumpTop = 3.2f, kPumpReach = 1.6f, kMargin = 3;

const glm::vec3 kAcross = glm::normalize(glm::vec3(1, 0, -1)), kAlong = glm::normalize(glm::vec3(1, 0, 1));

struct Framed {
    gw::test::FieldTestScene scene;
    const FieldLayout& layout;

    explicit Framed(const std::string& code, const std::string& pumps = "")
        : scene(pumps, code), layout(*FieldLayout::Find(code)) {}

    gw::Camera& camera() const { return *gw::Camera::main(); }
    glm::vec3 Screen(glm::vec3 world) const { return camera().WorldToScreenPoint(world); }
    glm::vec3 Base(size_t plot) const { return layout.plots[plot]; }
    // The ground (y = 0) under a screen point.
    glm::vec3 GroundAt(glm::vec2 screen) const {
        const gw::Ray ray = camera().ScreenPointToRay(screen);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    gw::Rect Timer(size_t plot) const {
        return scene.driver.Find<gw::RectTransform>("Canvas/PumpTimers/Plot" + std::to_string(plot) + "/TimerPlayPanel")
            ->screenRect();
    }
    void Scroll(float steps) {
        scene.input().InjectMouseMove({540, 960});
        scene.input().InjectScroll(steps);
        scene.driver.Frames(1);
        scene.driver.Advance(2.0);  // the soft end stop settles
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        auto& input = scene.input();
        input.InjectMouseMove(from);
        input.InjectMouseButton(0, true);
        scene.driver.Frames(1);
        for (int i = 1; i <= 20; ++i) {
            input.InjectMouseMove(glm::mix(from, to, static_cast<float>(i) / 20));
            scene.driver.Frames(1);
        }
        input.InjectMouseButton(0, false);
        scene.driver.Frames(1);
    }
};

bool OnScreen(glm::vec3 p) { return p.x >= 0 && p.x <= kWidth && p.y >= 0 && p.y <= kHeight; }

// Every plot of every field, and the top of its pump, is on screen when the
// field opens and still at the wide end stop; so is each timer panel.
TEST(FieldFraming, EveryPlotAndItsTimerIsOnScreenAtTheStartAndAtTheWidestZoom) {
    for (const auto& entry : FieldLayout::All()) {
        Framed f(entry.envCode, gw::test::MiningPumps(static_cast<int>(entry.plots.size())));
        for (const char* when : {"start", "widest"}) {
            if (std::string(when) == "widest") f.Scroll(-20);
            for (size_t i = 0; i < entry.plots.size(); ++i) {
                EXPECT_TRUE(OnScreen(f.Screen(f.Base(i)))) << entry.envCode << " plot " << i << " " << when;
                EXPECT_TRUE(OnScreen(f.Screen(f.Base(i) + glm::vec3(0, kPumpTop, 0))))
                    << entry.envCode << " plot " << i << " " << when;
                const gw::Rect timer = f.Timer(i);
                EXPECT_TRUE(timer.x >= 0 && timer.y >= 0 && timer.x + timer.width <= kWidth &&
                            timer.y + timer.height <= kHeight)
                    << entry.envCode << " plot " << i << " " << when;
            }
        }
    }
}

// A timer panel stands on its own pump's top, centred over it, and covers no
// other plot's pump and no other panel: on the small and the large field.
TEST(FieldFraming, ATimerPanelStandsOnItsOwnPumpClearOfItsNeighbours) {
    for (const char* code : {"1", "6"}) {
        const size_t plots = FieldLayout::Find(code)->plots.size();
        Framed f(code, gw::test::MiningPumps(static_cast<int>(plots)));
        for (size_t i = 0; i < plots; ++i) {
            const gw::Rect timer = f.Timer(i);
            const glm::vec3 base = f.Screen(f.Base(i)), top = f.Screen(f.Base(i) + glm::vec3(0, kPumpTop, 0));
            EXPECT_NEAR(timer.x + timer.width / 2, base.x, 2) << code << " plot " << i;
            EXPECT_GE(timer.y, top.y) << code << " plot " << i;
            EXPECT_LE(timer.y, top.y + 20) << code << " plot " << i;
            for (size_t j = 0; j < plots; ++j) {
                if (j == i) continue;
                // A pump's body, from its plot's centre to its top, on the screen.
                for (float h : {0.0f, kPumpTop / 2, kPumpTop})
                    EXPECT_FALSE(timer.Contains(glm::vec2(f.Screen(f.Base(j) + glm::vec3(0, h, 0)))))
                        << code << " the timer of plot " << i << " covers plot " << j;
                EXPECT_TRUE(timer.Intersect(f.Timer(j)).empty()) << code << " timers " << i << " and " << j;
            }
        }
    }
}

// The panel stands over the pump's countdown marker and takes no touch: a
// tap on it reaches the marker, which folds the panel away.
TEST(FieldFraming, ATapOnATimerPanelReachesTheCountdownMarkerUnderIt) {
    Framed f("1", gw::test::MiningPumps(9));
    const glm::vec3 marker = f.Screen(f.scene.driver.Find("Plot4/CountdownShowObj")->transform().position());
    ASSERT_TRUE(f.Timer(4).Contains(glm::vec2(marker)));
    f.scene.input().InjectMouseMove(glm::vec2(marker));
    f.scene.input().InjectMouseButton(0, true);
    f.scene.driver.Frames(1);
    f.scene.input().InjectMouseButton(0, false);
    f.scene.driver.Advance(0.5);
    EXPECT_FALSE(f.scene.driver.IsActive("Canvas/PumpTimers/Plot4/TimerPlayPanel"));
    EXPECT_TRUE(f.scene.driver.IsActive("Canvas/PumpTimers/Plot0/TimerPlayPanel"));
}

// Dragged as far as it goes in every direction, or gliding to a corner plot,
// at the start zoom and zoomed right in, the view stays inside the ground
// bound (or holds all of it where the view is the larger) and its centre
// stays over the plots.
TEST(FieldFraming, PanningOrGlidingToEachBoundKeepsTheViewOverTheField) {
    const glm::vec2 pulls[] = {{0, 1200}, {0, -1200}, {800, 0}, {-800, 0}, {800, 1200}, {-800, -1200}};
    for (const char* code : {"1", "6"}) {
        Framed f(code);
        // The plots' extent, out to their pumps: on the world's axes (where the
        // view's centre must stay) and across and along the view (where the
        // view may go a few units further, onto the field's margin).
        glm::vec2 low(1e9f), high(-1e9f), half(0.0f);
        for (const auto& p : f.layout.plots) {
            low = glm::min(low, glm::vec2(p.x, p.z) - kPumpReach);
            high = glm::max(high, glm::vec2(p.x, p.z) + kPumpReach);
        }
        for (const auto& p : f.layout.plots) {
            const glm::vec3 d = p - f.layout.cameraLookAt;
            half = glm::max(half, glm::vec2(std::abs(glm::dot(d, kAcross)), std::abs(glm::dot(d, kAlong))));
        }
        half += kPumpReach + kMargin;
        auto expectOverTheField = [&](const std::string& where) {
            const glm::vec3 centre = f.GroundAt({kWidth / 2, kHeight / 2});
            EXPECT_TRUE(centre.x >= low.x - 0.05f && centre.x <= high.x + 0.05f && centre.z >= low.y - 0.05f &&
                        centre.z <= high.y + 0.05f)
                << where << " centre " << centre.x << "," << centre.z;
            // The view's ground extent across and along, from the field's centre.
            auto coords = [&](glm::vec2 screen) {
                const glm::vec3 d = f.GroundAt(screen) - f.layout.cameraLookAt;
                return glm::vec2(glm::dot(d, kAcross), glm::dot(d, kAlong));
            };
            const glm::vec2 near(coords({0, kHeight / 2}).x, coords({kWidth / 2, 0}).y);
            const glm::vec2 far(coords({kWidth, kHeight / 2}).x, coords({kWidth / 2, kHeight}).y);
            const float slack = 0.03f * (far.y - near.y);
            for (int axis = 0; axis < 2; ++axis) {
                if (far[axis] - near[axis] <= 2 * half[axis]) {
                    EXPECT_GE(near[axis], -half[axis] - slack) << where << " axis " << axis;
                    EXPECT_LE(far[axis], half[axis] + slack) << where << " axis " << axis;
                } else {  // the field stays inside the view
                    EXPECT_LE(near[axis], -half[axis] + slack) << where << " axis " << axis;
                    EXPECT_GE(far[axis], half[axis] - slack) << where << " axis " << axis;
                }
            }
        };
        const size_t side = static_cast<size_t>(std::lround(std::sqrt(f.layout.plots.size())));
        const size_t corners[] = {0, side - 1, side * (side - 1), side * side - 1};
        for (float zoom : {0.0f, 20.0f}) {
            if (zoom != 0) f.Scroll(zoom);
            const std::string at = std::string(code) + " zoom " + std::to_string(zoom);
            for (const glm::vec2 pull : pulls) {
                const glm::vec2 from = glm::vec2(540, 960) - pull / 2.0f;
                for (int i = 0; i < 3; ++i) f.Drag(from, from + pull);
                f.scene.driver.Advance(2.0);  // inertia dies out
                expectOverTheField(at + " pull " + std::to_string(pull.x) + "," + std::to_string(pull.y));
            }
            for (size_t corner : corners) {
                f.scene.game()->cam->MoveCameraTo(f.Base(corner));
                f.scene.driver.Advance(4.0);
                expectOverTheField(at + " glide to plot " + std::to_string(corner));
            }
        }
    }
}

// Dragged to each edge (where the view rests at the bound), zoomed in or
// not, a glide to the pump nearest the field's centre arrives there.
TEST(FieldFraming, AGlideFromTheEdgeReachesAPumpInTheMiddle) {
    const glm::vec2 pulls[] = {{0, 1200}, {0, -1200}, {800, 0}, {-800, 0}, {800, 1200}, {-800, -1200}};
    for (const char* code : {"1", "6"}) {
        Framed f(code);
        size_t middle = 0;
        for (size_t i = 0; i < f.layout.plots.size(); ++i)
            if (glm::distance(f.Base(i), f.layout.cameraLookAt) < glm::distance(f.Base(middle), f.layout.cameraLookAt))
                middle = i;
        auto* cam = f.scene.game()->cam.Get();
        for (float zoom : {0.0f, 20.0f}) {
            if (zoom != 0) f.Scroll(zoom);
            for (const glm::vec2 pull : pulls) {
                const std::string where = std::string(code) + " zoom " + std::to_string(zoom) + " pull " +
                                          std::to_string(pull.x) + "," + std::to_string(pull.y);
                const glm::vec2 from = glm::vec2(540, 960) - pull / 2.0f;
                for (int i = 0; i < 3; ++i) f.Drag(from, from + pull);
                f.scene.driver.Advance(2.0);
                cam->MoveCameraTo(f.Base(middle));
                const glm::vec3 target = cam->targetPos;
                f.scene.driver.Advance(6.0);
                EXPECT_FALSE(cam->_isMovingCamera) << where;
                EXPECT_LT(glm::distance(cam->transform().position(), target), 0.1f) << where;
            }
        }
    }
}

}  // namespace
