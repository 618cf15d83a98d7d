#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/world/Animator.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;
using C = AnimatorController;

namespace {

C Truck() {
    C c;
    c.AddState("Idle", 1.0, true).AddState("Transport", 3.0);
    c.AddTransition({.to = "Transport", .conditions = {C::Trigger("Transport")}});
    c.AddTransition({.from = "Transport", .to = "Idle", .hasExitTime = true});
    return c;
}

struct AnimScene : gw::test::WorldScene {
    Animator* anim;
    explicit AnimScene(C controller) : WorldScene(false) {
        anim = GameObject::Create("Truck")->AddComponent<Animator>();
        anim->SetController(std::move(controller));
    }
};

TEST(Animator, TriggerPlaysAStateThatReturnsToIdleAfterItsLength) {
    AnimScene s(Truck());
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle") << "the first state is the default";
    s.driver.Frames(5);
    s.anim->SetTrigger("Transport");
    EXPECT_TRUE(s.anim->IsInState("Idle")) << "transitions are taken in the world step";
    s.driver.Frames(1);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Transport");
    EXPECT_DOUBLE_EQ(s.anim->GetCurrentStateLength(), 3.0);
    EXPECT_FALSE(s.anim->GetTrigger("Transport")) << "the transition used the trigger up";

    s.driver.Advance(2.95);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Transport");
    EXPECT_NEAR(s.anim->GetNormalizedTime(), 2.95 / 3.0, 0.01);
    s.driver.Advance(0.05);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle") << "after exactly its length";
    s.driver.Advance(5);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle") << "a looping state stays";
}

TEST(Animator, PlaySwitchesAtOnceAndUnknownNamesChangeNothing) {
    AnimScene s(Truck());
    CapturingLogSink log;
    s.anim->Play("Transport");
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Transport");
    EXPECT_DOUBLE_EQ(s.anim->GetCurrentStateLength(), 3.0) << "right after Play: the new state's length";
    EXPECT_DOUBLE_EQ(s.anim->GetNormalizedTime(), 0.0);

    s.anim->Play("Nope");
    s.anim->Play("Nope");
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Transport");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "logged once";

    s.driver.Advance(1.0);
    s.anim->Play("Transport");
    EXPECT_DOUBLE_EQ(s.anim->GetNormalizedTime(), 0.0) << "playing the current state starts it over";
    s.driver.Advance(2.9);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Transport");

    s.anim->gameObject()->SetActive(false);
    s.anim->Play("Transport");
    s.anim->gameObject()->SetActive(true);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle") << "shown again: back to the default state";
}

TEST(Animator, BoolAndFloatConditionsAndTheOrderOfTransitions) {
    C c;
    c.AddState("Idle", 1, true).AddState("Walk", 1, true).AddState("Run", 1, true).AddState("Hit", 0.5);
    c.AddTransition({.from = "Idle", .to = "Walk", .conditions = {C::IfBool("isWalking", true)}});
    c.AddTransition({.from = "Walk", .to = "Idle", .conditions = {C::IfBool("isWalking", false)}});
    c.AddTransition({.from = "Walk", .to = "Run", .conditions = {C::IfBool("isWalking", true), C::IfGreater("WalkSpeed", 2)}});
    c.AddTransition({.from = "Run", .to = "Walk", .conditions = {C::IfLess("WalkSpeed", 2)}});
    c.AddTransition({.to = "Hit", .conditions = {C::Trigger("hit")}});
    c.AddTransition({.from = "Hit", .to = "Idle", .hasExitTime = true});
    c.AddTransition({.from = "Idle", .to = "Run"});  // neither conditions nor exit time: never taken
    c.SetDefaultState("Idle");
    AnimScene s(std::move(c));

    struct Step {
        std::function<void(Animator&)> set;
        std::string expected;
    };
    const Step steps[] = {
        {[](Animator&) {}, "Idle"},
        {[](Animator& a) { a.SetBool("isWalking", true); }, "Walk"},
        {[](Animator& a) { a.SetFloat("WalkSpeed", 2); }, "Walk"},  // strictly greater
        {[](Animator& a) { a.SetFloat("WalkSpeed", 3.5f); }, "Run"},
        {[](Animator& a) { a.SetFloat("WalkSpeed", 0); }, "Walk"},
        {[](Animator& a) { a.SetBool("isWalking", false); }, "Idle"},
        {[](Animator& a) { a.SetTrigger("hit"); a.SetBool("isWalking", true); }, "Hit"},  // any-state first
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].set(*s.anim);
        s.driver.Frames(1);
        EXPECT_EQ(s.anim->GetCurrentStateName(), steps[i].expected) << "step " << i;
    }
    EXPECT_TRUE(s.anim->GetBool("isWalking"));
    EXPECT_FLOAT_EQ(s.anim->GetFloat("WalkSpeed"), 0.0f);
    EXPECT_FALSE(s.anim->GetBool("never set"));

    // One transition a frame: Hit -> Idle after 0.5 s, then Idle -> Walk a frame later.
    s.driver.Advance(0.5);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle");
    s.driver.Frames(1);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Walk");
}

TEST(Animator, TriggersWaitUntilUsedAndFrozenTimeHoldsTheState) {
    AnimScene s(Truck());
    s.anim->Play("Transport");
    s.anim->SetTrigger("Transport");  // no transition into the current state from any state
    s.driver.Frames(1);
    EXPECT_TRUE(s.anim->GetTrigger("Transport")) << "kept until a transition uses it";
    s.anim->ResetTrigger("Transport");
    EXPECT_FALSE(s.anim->GetTrigger("Transport"));

    Engine::Current().timeState().timeScale = 0;
    s.driver.Advance(10);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Transport");
    Engine::Current().timeState().timeScale = 1;
    s.anim->SetSpeed(2);
    s.driver.Advance(1.5);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle") << "at double speed 3 s take 1.5 s";
}

TEST(Animator, EmptyOrBrokenControllersAreHarmless) {
    C c;
    c.AddState("Zero", -1).AddState("Idle", 1, true);
    c.AddTransition({.from = "Zero", .to = "Idle", .hasExitTime = true});
    c.AddTransition({.from = "Idle", .to = "Missing", .conditions = {C::Trigger("go")}});
    AnimScene s(std::move(c));
    EXPECT_DOUBLE_EQ(s.anim->GetCurrentStateLength(), 0.0) << "a negative length counts as 0";
    EXPECT_DOUBLE_EQ(s.anim->GetNormalizedTime(), 1.0);
    s.driver.Frames(1);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle") << "a zero-length state exits at once";
    s.anim->SetTrigger("go");
    s.driver.Frames(2);
    EXPECT_EQ(s.anim->GetCurrentStateName(), "Idle") << "a transition to a missing state is not taken";

    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    s.driver.Frames(1);
    EXPECT_EQ(bare->GetCurrentStateName(), "");
    EXPECT_DOUBLE_EQ(bare->GetCurrentStateLength(), 0.0);
    bare->Play("Idle");
    EXPECT_EQ(bare->GetCurrentStateName(), "");
}

}  // namespace
