#include <gtest/gtest.h>

#include "engine/host/TestDriver.h"
#include "engine/input/InputSystem.h"

using namespace gw;

TEST(InputSystem, DownAndUpHoldForOneFrameEvenWhenInjectedTogether) {
    TestDriver driver;
    auto& in = Input::system();
    in.InjectMouseMove({10, 20});
    in.InjectMouseButton(0, true);
    in.InjectMouseButton(0, false);
    driver.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
    driver.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    driver.Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "an unknown button reads as up";
}

TEST(InputSystem, TouchesMoveThroughTheirPhases) {
    TestDriver driver;
    auto& in = Input::system();
    in.InjectTouch(3, TouchPhase::Began, {100, 100});
    in.InjectTouch(3, TouchPhase::Moved, {110, 90});
    driver.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    driver.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, -10));
    driver.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.InjectTouch(3, TouchPhase::Ended, {110, 90});
    driver.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    driver.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputSystem, ScreenSizeIsNeverZeroAndScrollLastsOneFrame) {
    TestDriver driver;
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    Input::system().SetScreenSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Input::system().InjectScroll(1.5f);
    Input::system().InjectScroll(0.5f);
    driver.Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 2.0f);
    driver.Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.0f);
}
