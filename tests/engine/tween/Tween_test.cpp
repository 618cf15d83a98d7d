#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace gw;

namespace {

TEST(Easing, CurvesAtChosenPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots
        {Ease::OutBack, 0.8f, 1.0464506f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutCubic, 2.0f, 1.0f},        // past the end: clamped
        {Ease::OutCubic, -1.0f, 0.0f},
        {Ease::OutBack, NAN, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4) << static_cast<int>(c.ease) << " at " << c.t;
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-6) << e;
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-6) << e;
    }
}

struct TweenTest : ::testing::Test {
    TestDriver driver{{}, 0.1};
    TweenSystem& system = TweenSystem::Install(driver.engine());
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> calls;

    float AX() const { return a->transform().localPosition().x; }
    float BX() const { return b->transform().localPosition().x; }
    Tween MoveA(double duration = 1, Ease ease = Ease::Linear) {
        return Tween::MoveLocal(a, {10, 0, 0}, duration).SetEase(ease).OnComplete([this] { calls.push_back("A done"); });
    }
};

TEST_F(TweenTest, RunsForItsDurationAlongItsEaseThenCompletesOnce) {
    struct Case {
        Ease ease;
        int frames;
        float x;
    };
    const Case cases[] = {
        {Ease::Linear, 3, 3},
        {Ease::OutQuad, 5, 7.5f},
        {Ease::OutCubic, 5, 8.75f},
        {Ease::OutSine, 5, 10 * std::sqrt(0.5f)},
        {Ease::OutBack, 5, 10.876975f},
    };
    for (const auto& c : cases) {
        a->transform().SetLocalPosition(glm::vec3(0));
        Tween t = Tween::MoveLocal(a, {10, 0, 0}, 1).SetEase(c.ease);
        driver.Frames(c.frames);
        EXPECT_NEAR(AX(), c.x, 1e-4) << static_cast<int>(c.ease);
        t.Kill();
    }

    a->transform().SetLocalPosition(glm::vec3(0));
    Tween t = MoveA();
    EXPECT_TRUE(t.IsPlaying());
    driver.Frames(9);
    EXPECT_TRUE(calls.empty());
    driver.Frames(1);
    EXPECT_FLOAT_EQ(AX(), 10);
    EXPECT_EQ(calls, std::vector<std::string>{"A done"});
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
    driver.Frames(3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(system.activeCount(), 0u);
}

TEST_F(TweenTest, ADelayWaitsAndTheStartIsReadWhenItEnds) {
    Tween t = MoveA().SetDelay(0.5);
    driver.Frames(2);
    a->transform().SetLocalPosition({4, 0, 0});  // moved by something else during the delay
    driver.Frames(3);
    EXPECT_FLOAT_EQ(AX(), 4) << "the delay just ended: the start value";
    driver.Frames(5);
    EXPECT_NEAR(AX(), 7, 1e-4) << "halfway from 4 to 10";

    // With a given start value, it is applied at once, delay or not.
    Tween::MoveLocal(b, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(1).From(glm::vec3(-10, 0, 0));
    EXPECT_FLOAT_EQ(BX(), -10);
}

TEST_F(TweenTest, ARestartMidwayStartsOverFromTheStart) {
    Tween t = MoveA().SetDelay(0.2);
    driver.Frames(7);
    EXPECT_NEAR(AX(), 5, 1e-4);
    t.Restart();
    EXPECT_FLOAT_EQ(AX(), 0) << "rewound at once";
    driver.Frames(4);
    EXPECT_NEAR(AX(), 2, 1e-4) << "the delay runs again";
    driver.Frames(8);
    EXPECT_FLOAT_EQ(AX(), 10);
    EXPECT_EQ(calls.size(), 1u) << "completes once, at the restarted end";

    t.Restart();
    EXPECT_FLOAT_EQ(AX(), 0) << "a finished tween restarts too";
    driver.Frames(12);
    EXPECT_EQ(calls.size(), 2u);

    // A relative tween keeps its first start, so each restart replays the same rise.
    b->transform().SetLocalPosition({0, 100, 0});
    Tween rise = Tween::MoveLocal(b, {0, 50, 0}, 1).SetRelative().SetEase(Ease::Linear);
    driver.Frames(5);
    rise.Restart();
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 100);
    driver.Frames(10);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 150);
}

TEST_F(TweenTest, KillAndPausePerTarget) {
    Tween::MoveLocal(a, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tween::Scale(a, {2, 2, 2}, 1).SetEase(Ease::Linear);
    Tween::MoveLocal(b, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("B done"); });
    driver.Frames(2);

    EXPECT_EQ(Tween::PauseTweensOf(a), 2);
    driver.Frames(3);
    EXPECT_NEAR(AX(), 2, 1e-4) << "paused";
    EXPECT_NEAR(a->transform().localScale().x, 1.2f, 1e-4);
    EXPECT_NEAR(BX(), 5, 1e-4) << "another target runs on";

    EXPECT_EQ(Tween::PlayTweensOf(a), 2);
    driver.Frames(1);
    EXPECT_NEAR(AX(), 3, 1e-4);

    EXPECT_EQ(Tween::KillTweensOf(b, /*complete=*/true), 1);
    EXPECT_FLOAT_EQ(BX(), 10) << "a completing kill jumps to the end";
    EXPECT_EQ(calls, std::vector<std::string>{"B done"});
    EXPECT_EQ(Tween::KillTweensOf(a), 2);
    driver.Frames(2);
    EXPECT_NEAR(AX(), 3, 1e-4) << "a plain kill leaves it where it is";
    EXPECT_EQ(system.activeCount(), 0u);
    EXPECT_EQ(Tween::KillTweensOf(nullptr), 0);
}

TEST_F(TweenTest, ScaledTimeByDefaultUnscaledWhenAsked) {
    Tween::MoveLocal(a, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tween::MoveLocal(b, {10, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0);
    driver.Frames(5);
    EXPECT_FLOAT_EQ(AX(), 0);
    EXPECT_NEAR(BX(), 5, 1e-4);
    Time::SetTimeScale(2);
    driver.Frames(1);
    EXPECT_NEAR(AX(), 2, 1e-4);
}

TEST_F(TweenTest, ADestroyedTargetDropsItsTweensWithoutCalls) {
    auto* image = GameObject::Create("Pop", a)->AddComponent<Image>();
    int updates = 0;
    MoveA();
    Tween fade = Tween::Fade(image, 0, 1);
    Tween counter = Tween::Number(0, 100, 1, [&](float) { ++updates; }, a);
    driver.Frames(2);
    Destroy(a);
    driver.Frames(1);  // still there for the rest of this frame
    const int before = updates;
    driver.Frames(20);
    EXPECT_EQ(updates, before);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(counter.IsActive());
    EXPECT_EQ(system.activeCount(), 0u);
    fade.Restart();
    driver.Frames(1);
    EXPECT_EQ(system.activeCount(), 0u) << "restarting a dead target's tween is harmless";

    Tween none = Tween::MoveLocal(nullptr, {1, 1, 1}, 1);
    Tween empty;
    empty.Restart();
    empty.Kill(true);
    driver.Frames(1);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, FadesGraphicsAndGroupsAndCountsNumbers) {
    auto* image = a->AddComponent<Image>();
    auto* group = b->AddComponent<CanvasGroup>();
    std::vector<float> seen;
    Tween::Fade(image, 0, 1).SetEase(Ease::Linear);
    Tween::Fade(group, 1, 0.5).From(0.0f).SetEase(Ease::Linear);
    Tween::Number(0, 1000, 0.3, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "from applied at once";
    driver.Frames(4);
    EXPECT_NEAR(image->alpha(), 0.6f, 1e-4);
    EXPECT_NEAR(group->alpha(), 0.8f, 1e-4);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 333.333f, 1e-2);
    EXPECT_FLOAT_EQ(seen[2], 1000);

    // An overshooting ease cannot push an alpha out of 0..1.
    Tween::Fade(image, 1, 1).SetEase(Ease::OutBack);
    driver.Frames(7);
    EXPECT_FLOAT_EQ(image->alpha(), 1);
}

TEST_F(TweenTest, RotatesByTheShortestTurn) {
    Tween::RotateLocal(a, {0, 90, 0}, 1).SetEase(Ease::Linear);
    driver.Frames(5);
    EXPECT_NEAR(a->transform().localEulerAngles().y, 45, 1e-3);
    driver.Frames(5);
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90, 1e-2);

    b->transform().SetPosition({0, 0, 0});
    Tween::Move(b, {0, 0, 20}, 0.5).SetEase(Ease::Linear);
    driver.Frames(5);
    EXPECT_NEAR(b->transform().position().z, 20, 1e-4);
}

TEST_F(TweenTest, CallsMayStartAndKillTweensWhileTheyRun) {
    Tween second;
    MoveA(0.2).OnComplete([&] {
        calls.push_back("first done");
        second = Tween::MoveLocal(b, {10, 0, 0}, 1).SetEase(Ease::Linear);
        Tween::KillTweensOf(a);
    });
    Tween self;
    self = Tween::Number(0, 1, 1, [&](float v) {
        if (v > 0.25f) self.Kill();
    });
    driver.Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"first done"});
    EXPECT_FLOAT_EQ(BX(), 0) << "a tween started by a call takes its first step next frame";
    driver.Frames(1);
    EXPECT_NEAR(BX(), 1, 1e-4);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(system.activeCount(), 1u);
}

TEST(TweenWithoutSystem, LogsAndNeverRuns) {
    TestDriver driver;
    CapturingLogSink log;
    auto* a = GameObject::Create("A");
    Tween t = Tween::MoveLocal(a, {10, 0, 0}, 0.1);
    driver.Frames(10);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains("TweenSystem::Install"));
}

}  // namespace
