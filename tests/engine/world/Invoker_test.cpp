#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/world/Invoker.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;

namespace {

struct Wanderer : Component {
    Invoker invoker{this};
    std::vector<double> calls;
    void Note() { calls.push_back(Time::time()); }
};

struct InvokeScene : gw::test::WorldScene {
    Wanderer* w;
    InvokeScene() : WorldScene(false) {
        driver.SetStep(0.1);
        w = GameObject::Create("NPC")->AddComponent<Wanderer>();
    }
};

TEST(Invoker, RepeatsOnAFixedGridOfScaledTime) {
    InvokeScene s;
    s.w->invoker.InvokeRepeating([w = s.w] { w->Note(); }, 5.0, 13.2);
    EXPECT_TRUE(s.w->invoker.IsInvoking());
    s.driver.Advance(45);
    const double due[] = {5.0, 18.2, 31.4, 44.6};
    ASSERT_EQ(s.w->calls.size(), std::size(due));
    for (size_t i = 0; i < std::size(due); ++i) {
        EXPECT_GE(s.w->calls[i], due[i] - 1e-6) << i;
        EXPECT_LT(s.w->calls[i], due[i] + 0.1 + 1e-6) << "in the first frame at or past it: " << i;
    }

    Engine::Current().timeState().timeScale = 0;
    s.driver.Advance(30);
    EXPECT_EQ(s.w->calls.size(), 4u) << "frozen time holds the calls";
    Engine::Current().timeState().timeScale = 1;

    s.w->invoker.CancelInvoke();
    EXPECT_FALSE(s.w->invoker.IsInvoking());
    s.driver.Advance(30);
    EXPECT_EQ(s.w->calls.size(), 4u);
}

TEST(Invoker, OnceAndEveryFrameAndALongFrameMakesOneCall) {
    InvokeScene s;
    s.w->invoker.Invoke([w = s.w] { w->Note(); }, 0.25);
    s.driver.Advance(2);
    ASSERT_EQ(s.w->calls.size(), 1u);
    EXPECT_NEAR(s.w->calls[0], 0.3, 1e-6);
    EXPECT_FALSE(s.w->invoker.IsInvoking()) << "a single call ends";

    s.w->calls.clear();
    s.w->invoker.InvokeRepeating([w = s.w] { w->Note(); }, -1, 0);
    s.driver.Frames(5);
    EXPECT_EQ(s.w->calls.size(), 5u) << "rate 0: every frame from the next";
    s.w->invoker.CancelInvoke();

    s.w->calls.clear();
    s.w->invoker.InvokeRepeating([w = s.w] { w->Note(); }, 1, 1);
    s.driver.SetStep(3.5);
    s.driver.Frames(1);  // passes the due times +1, +2 and +3 in one frame
    s.driver.SetStep(0.1);
    s.driver.Advance(0.35);
    ASSERT_EQ(s.w->calls.size(), 1u) << "one call, no burst of the missed ones";
    s.driver.Advance(0.2);
    EXPECT_EQ(s.w->calls.size(), 2u) << "the grid goes on at +4";
}

TEST(Invoker, CallsEndWithTheirOwnerAndCannotStartWhileItIsHidden) {
    InvokeScene s;
    s.w->invoker.InvokeRepeating([w = s.w] { w->Note(); }, 0, 0.5);
    s.driver.Advance(1.05);
    const size_t before = s.w->calls.size();
    EXPECT_GE(before, 2u);
    s.w->gameObject()->SetActive(false);
    EXPECT_FALSE(s.w->invoker.IsInvoking());
    s.w->gameObject()->SetActive(true);
    s.driver.Advance(2);
    EXPECT_EQ(s.w->calls.size(), before) << "not resumed when shown again";

    s.w->gameObject()->SetActive(false);
    s.w->invoker.Invoke([w = s.w] { w->Note(); }, 0);
    EXPECT_FALSE(s.w->invoker.IsInvoking());

    s.w->gameObject()->SetActive(true);
    int calls = 0;
    s.w->invoker.InvokeRepeating([&calls] { ++calls; }, 0, 0);
    Destroy(s.w->gameObject());
    s.driver.Frames(3);
    EXPECT_EQ(calls, 1) << "the frame it was destroyed in, then no more";
}

}  // namespace
