/*
 * Feeds mouse, wheel and touch input to a CameraManager and checks how the view pans, coasts,
 * zooms, glides and stays inside its bound. Each test builds its own CameraField, injects input,
 * runs frames so that the manager can react, and then reads the rig's position, the lens size or
 * the manager's state. Screen points are pixels on a 1080 x 1920 portrait screen with y growing
 * upwards. Speeds and easing steps are worked out for 60 frames a second, so a different frame
 * step would change the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/VirtualCamera.h"
#include "game/camera/CameraBoundScript.h"
#include "game/camera/CameraManager.h"
#include "tests/support/GameDriver.h"

using gushwell::CameraBoundScript;
using gushwell::CameraManager;

namespace {

// A field's camera: the rig looks down 30 degrees along the ground's
// diagonal from 50 units back on both ground axes, over a wide "Ground"
// slab, with a 40 x 80 bound centred on the origin and turned to the rig.
struct CameraField {
    // Declared first so that the engine is running before the constructor creates objects. No
    // start scene is loaded, so the field holds only what is built here.
    gw::test::GameDriver driver{{.dataDir = {}, .envFile = {}, .loadStartScene = false}};
    CameraManager* manager = nullptr;
    gw::Camera* camera = nullptr;
    gw::VirtualCamera* lens = nullptr;
    CameraBoundScript* bound = nullptr;

    explicit CameraField(float size = 10, glm::vec2 boundSize = {40, 80}) {
        auto* ground = gw::GameObject::Create("Ground");
        ground->SetLayer(gw::Layers::NameToLayer("Ground"));
        // The slab is 1 unit thick, so a centre at -0.5 puts its top face at height 0, the ground
        // level that RigFor assumes.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<gw::BoxCollider>()->SetSize({1000, 1, 1000});

        auto* boundObject = gw::GameObject::Create("CameraBound");
        // The quarter turn about x lays the bound flat on the ground; the yaw then lines its edges
        // up with the screen's.
        boundObject->transform().SetRotation(Yaw() * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        bound = boundObject->AddComponent<CameraBoundScript>();
        bound->SetBound({0, 0, boundSize.x, boundSize.y});

        auto* rig = gw::GameObject::Create("CameraRig");
        rig->transform().SetRotation(Yaw() * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
        rig->transform().SetPosition(RigFor({0, 0, 0}));
        lens = rig->AddComponent<gw::VirtualCamera>();
        lens->SetOrthographicSize(size);
        auto* cameraObject = gw::GameObject::Create("Main Camera", rig);
        camera = cameraObject->AddComponent<gw::Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(size);
        manager = rig->AddComponent<CameraManager>();
        // Both references must be set before the first frame below, which is the manager's first
        // chance to use them.
        manager->sceneCamera = camera;
        manager->cam = lens;
        driver.Frames(1);
    }

    static glm::quat Yaw() { return glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)); }
    // Places the rig so that its view ray meets the ground at lookAt. Going back 50 on both axes
    // is 50 * sqrt(2), about 70.7 along the ground, and a 30 degree slope over that length gives a
    // height of about 40.8. The height of lookAt is not used.
    static glm::vec3 RigFor(glm::vec3 lookAt) {
        return {lookAt.x - 50, 50 * std::sqrt(2.0f) * std::tan(glm::radians(30.0f)), lookAt.z - 50};
    }
    gw::InputSystem& input() { return *driver.engine().input(); }
    glm::vec3 rig() const { return manager->transform().position(); }
    // The ground point at the centre of the screen.
    glm::vec3 Centre() { return GroundAt({540, 960}); }
    glm::vec3 GroundAt(glm::vec2 screen) {
        input().InjectMouseMove(screen);
        driver.Frames(1);
        return manager->GetTouchPosition();
    }
    // Leaves the button down so that a test can look at the drag in progress; Release ends it. The
    // number of steps sets the speed: 300 pixels in 30 steps is 10 a frame, 1200 in 3 is 400.
    // Equal end points make a press held still.
    void MouseDrag(glm::vec2 from, glm::vec2 to, int steps) {
        input().InjectMouseMove(from);
        input().InjectMouseButton(0, true);
        driver.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input().InjectMouseMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            driver.Frames(1);
        }
    }
    void Release() {
        input().InjectMouseButton(0, false);
        driver.Frames(1);
    }
};

TEST(CameraManager, ADragGrabsTheGroundUnderTheFingerOnlyPastTheThreshold) {
    CameraField f;
    const glm::vec3 start = f.rig();
    // A few pixels are well under 0.2 ground units: no drag, no pan.
    f.MouseDrag({540, 960}, {544, 962}, 4);
    // With the size as half the view's height, a pixel is 20 / 1920, about 0.01 units, so this
    // drag covers only some 0.06 units of ground.
    EXPECT_FALSE(f.manager->GetIsDragCam());
    EXPECT_NEAR(glm::distance(f.rig(), start), 0.0f, 1e-4f);
    f.Release();

    // A long drag: once it started, the ground point grabbed stays under the pointer.
    f.MouseDrag({540, 960}, {540, 1260}, 30);
    EXPECT_TRUE(f.manager->GetIsDragCam());
    const glm::vec3 grabbed = f.manager->previousDragPoint;
    EXPECT_NEAR(glm::distance(f.manager->GetTouchPosition(), grabbed), 0.0f, 0.05f);
    // 300 pixels are about 3.1 units across the view, and the 30 degree slope doubles that to
    // about 6.25 on the ground, so 2.0 is a loose lower limit.
    EXPECT_GT(glm::distance(f.rig(), start), 2.0f);
    EXPECT_NEAR(f.rig().y, start.y, 1e-4f) << "a pan never changes the rig's height";
    f.Release();
    EXPECT_FALSE(f.manager->GetIsDragCam());
}

TEST(CameraManager, InertiaRunsOnAtMostTwoTenthsAFrameShrinkingUntilItStops) {
    // The wide bound keeps its correction out of the way, so inertia alone moves the rig.
    CameraField f(10, {400, 400});
    f.MouseDrag({540, 600}, {540, 1800}, 3);  // a fast flick
    f.Release();
    float previous = glm::length(f.manager->_panVelocity);
    EXPECT_LE(previous, CameraManager::kMaxInertiaStep + 1e-5f);
    EXPECT_GT(previous, CameraManager::kInertiaStop);
    int frames = 0;
    glm::vec3 before = f.rig();
    // The frame limit turns inertia that does not stop into a failed check instead of an endless
    // loop.
    while (glm::length(f.manager->_panVelocity) > 0 && frames < 600) {
        f.driver.Frames(1);
        const float now = glm::length(f.manager->_panVelocity);
        // On the frame where inertia stops, the velocity is set to zero and does not shrink by the
        // usual share, so that frame is left out.
        if (now > 0) {
            // Each frame takes off a sixtieth of the step: 0.12 would become 0.118.
            EXPECT_NEAR(now, previous * (1.0f - 1.0f / 60.0f), 1e-4f);
            EXPECT_NEAR(glm::distance(f.rig(), before), now, 1e-3f) << "the rig moves by the step";
        }
        before = f.rig();
        previous = now;
        ++frames;
    }
    EXPECT_LT(frames, 600) << "inertia stops";
    EXPECT_LT(previous, CameraManager::kInertiaStop);
    const glm::vec3 rest = f.rig();
    f.driver.Frames(10);
    EXPECT_EQ(f.rig(), rest);
}

TEST(CameraManager, TheViewIsPushedBackInsideTheBoundAtEveryZoom) {
    // The two outer sizes are those the zoom springs back to, and 10 lies between them.
    for (float size : {5.5f, 10.0f, 14.5f}) {
        CameraField f(size);
        // Drag the view far past the bound's left and top edges, then let it settle.
        for (int i = 0; i < 6; ++i) {
            // Pulling the ground right and down moves the view left and up. Six rounds make sure
            // that the edges are reached even at the smallest size.
            f.MouseDrag({100, 1800}, {1000, 200}, 20);
            f.Release();
        }
        f.driver.Frames(240);
        // The view is inside when the bound's corners lie on or beyond the screen's corners: the
        // top left one at x <= 0 and y >= 1920, the bottom right one at x >= 1080 and y <= 0, each
        // with 20 pixels to spare.
        const glm::vec3 tl = f.camera->WorldToScreenPoint(f.bound->CameraClampTopLeftPosition);
        const glm::vec3 br = f.camera->WorldToScreenPoint(f.bound->CameraClampBottomRightPosition);
        // Corrections go half way each step, so allow a few pixels at rest.
        EXPECT_LE(tl.x, 20.0f) << "size " << size;
        EXPECT_GE(tl.y, 1920.0f - 20.0f) << "size " << size;
        EXPECT_GE(br.x, 1080.0f - 20.0f) << "size " << size;
        EXPECT_LE(br.y, 20.0f) << "size " << size;
    }
}

TEST(CameraManager, WheelZoomsTwiceItsStepAndSpringsBackFromTheHardLimits) {
    CameraField f(10);
    f.input().InjectScroll(1);
    f.driver.Frames(1);
    // One wheel step changes the size by 2, from 10 to 8, and the lens and the scene camera must
    // agree.
    EXPECT_FLOAT_EQ(f.lens->orthographicSize(), 8.0f);
    EXPECT_FLOAT_EQ(f.camera->orthographicSize(), 8.0f);

    f.input().InjectScroll(20);  // far past the smallest size
    f.driver.Frames(1);
    // Clamped to 5, then one easing step toward 5.5: 5 + 0.5 * 10/60.
    EXPECT_NEAR(f.lens->orthographicSize(), 5.0f + 0.5f / 6.0f, 1e-4f);
    f.driver.Frames(120);
    EXPECT_NEAR(f.lens->orthographicSize(), 5.5f, 1e-3f);

    f.input().InjectScroll(-20);
    // One frame takes in the wheel and 120 ease the size back. Twenty steps out from 5.5 would
    // give 45.5, so the result shows the upper limit at work.
    f.driver.Frames(121);
    EXPECT_NEAR(f.lens->orthographicSize(), 14.5f, 1e-3f);
}

TEST(CameraManager, APinchOnAPortraitScreenZoomsWithinTheLimits) {
    CameraField f(10);
    ASSERT_LT(gw::Screen::width(), gw::Screen::height());
    auto& in = f.input();
    in.InjectTouch(0, gw::TouchPhase::Began, {440, 960});
    in.InjectTouch(1, gw::TouchPhase::Began, {640, 960});
    f.driver.Frames(2);
    // Fingers apart: the ground points move apart and the view zooms in.
    in.InjectTouch(0, gw::TouchPhase::Moved, {240, 960});
    // The gap between the fingers grows from 200 to 600 pixels, both moving before the next frame
    // so that the manager sees them together.
    in.InjectTouch(1, gw::TouchPhase::Moved, {840, 960});
    f.driver.Frames(1);
    const float zoomedIn = f.lens->orthographicSize();
    EXPECT_LT(zoomedIn, 10.0f);
    EXPECT_TRUE(std::isfinite(zoomedIn));
    EXPECT_FALSE(f.manager->GetIsDragCam()) << "a pinch is no drag";
    f.driver.Frames(120);
    // These are the outer limits, half a unit beyond the sizes the wheel test settles at.
    EXPECT_GE(f.lens->orthographicSize(), 5.0f);
    EXPECT_LE(f.lens->orthographicSize(), 15.0f);
    in.InjectTouch(0, gw::TouchPhase::Ended, {240, 960});
    in.InjectTouch(1, gw::TouchPhase::Ended, {840, 960});
    f.driver.Frames(3);
    EXPECT_FALSE(f.manager->_isZoomingStarted);
}

TEST(CameraManager, GlideSpeedsDependOnTheDistanceAndAPanEndsIt) {
    CameraField f(10, {400, 400});
    const glm::vec3 start = f.rig();
    // A target 20 units along the ground's x axis.
    f.manager->MoveCameraTo({20, 3, 0});
    // The rig starts out looking at the origin, so its target is its start plus 20 on x; the
    // height of 3 in the request is dropped.
    const glm::vec3 target = f.manager->targetPos;
    EXPECT_NEAR(target.x, start.x + 20, 1e-4f);
    EXPECT_NEAR(target.y, start.y, 1e-4f) << "the rig keeps its height";
    struct Band {
        float distance;
        float perSecond;
    };
    // Ordered from far to near, because the glide only brings the rig closer. Each distance is a
    // sample at which one frame's movement, times 60, must give the listed speed.
    for (const Band& b : {Band{15, 10}, Band{5, 5}, Band{1.5f, 2.5f}}) {
        while (glm::distance(f.rig(), target) > b.distance) f.driver.Frames(1);
        const glm::vec3 before = f.rig();
        f.driver.Frames(1);
        EXPECT_NEAR(glm::distance(before, f.rig()) * 60, b.perSecond, 1e-2f) << "at " << b.distance;
    }
    f.driver.Frames(120);
    EXPECT_FALSE(f.manager->_isMovingCamera);
    EXPECT_LT(glm::distance(f.rig(), target), 0.1f);

    f.manager->MoveCameraTo({-20, 0, 0});
    f.MouseDrag({540, 960}, {540, 1200}, 10);
    EXPECT_FALSE(f.manager->_isMovingCamera) << "a pan ends the glide";
}

TEST(CameraManager, OverTheUiNothingPansOrZoomsButAGlideGoesOn) {
    CameraField f(10, {400, 400});
    auto* canvas = gw::Ui::CreateCanvas("Canvas");
    auto* panel = gw::Ui::CreateElement("Panel", canvas);
    // Stretched with no margins, the panel covers the whole screen, so every pointer position in
    // this test is over the UI.
    panel->GetComponent<gw::RectTransform>()->Stretch(0, 0, 0, 0);
    panel->AddComponent<gw::Image>();
    f.driver.Frames(1);
    const glm::vec3 start = f.rig();
    f.MouseDrag({540, 960}, {540, 1500}, 20);
    // The button is still down here, so drag and wheel are both tried over the panel before the
    // rig is compared.
    f.input().InjectScroll(2);
    f.driver.Frames(1);
    EXPECT_EQ(f.rig(), start);
    EXPECT_FLOAT_EQ(f.lens->orthographicSize(), 10.0f);
    EXPECT_FALSE(f.manager->GetIsDragCam());
    f.Release();

    f.manager->MoveCameraTo({10, 0, 10});
    f.driver.Frames(5);
    // At the 10 units a second measured above for a far target, five frames cover about 0.83
    // units.
    EXPECT_GT(glm::distance(f.rig(), start), 0.5f);
}

// A drag released over a bar of the UI still ends: the next touch takes its
// own grab point, so a finger put down elsewhere and held still does not pan
// by the gap between them.
TEST(CameraManager, ATouchAfterAReleaseOverTheUiDoesNotMoveTheView) {
    CameraField f(10, {400, 400});
    auto* canvas = gw::Ui::CreateCanvas("Canvas");
    auto* bar = gw::Ui::CreateElement("TopBar", canvas);
    // The bar starts at y 1700, so the drag below ends just under it at 1690 and the move to 1850
    // puts the pointer on it.
    bar->GetComponent<gw::RectTransform>()->Stretch(0, 1700, 0, 0);
    bar->AddComponent<gw::Image>();
    f.driver.Frames(1);
    f.MouseDrag({540, 700}, {540, 1690}, 20);
    f.driver.Frames(3);  // held still: no inertia to carry on
    f.input().InjectMouseMove({540, 1850});
    f.driver.Frames(1);
    f.Release();
    EXPECT_FALSE(f.manager->GetIsDragCam());
    // Lets the view come to rest, so that any later movement can only come from the new touch.
    f.driver.Frames(60);
    const glm::vec3 rest = f.rig();
    // The finger lands far from the bar, the pointer jumping there with it.
    f.MouseDrag({540, 300}, {540, 300}, 5);
    // The finger lands more than 1300 pixels below the place where the drag ended, so an old grab
    // point would show as a clear jump.
    EXPECT_NEAR(glm::distance(f.rig(), rest), 0.0f, 1e-4f);
    EXPECT_FALSE(f.manager->GetIsDragCam());
    f.Release();
}

}  // namespace
