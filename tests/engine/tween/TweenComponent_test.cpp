#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/tween/TweenComponent.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace gw;

namespace {

struct TweenComponentTest : ::testing::Test {
    TestDriver driver{{}, 0.1};
    TweenSystem& system = TweenSystem::Install(driver.engine());
    GameObject* panel = GameObject::Create("Panel");
    TweenComponent* anim = panel->AddComponent<TweenComponent>();
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();

    float scale() const { return panel->transform().localScale().x; }
};

TEST_F(TweenComponentTest, RestartByIdPlaysFromTheStartAndPauseAllHoldsThem) {
    anim->Add({.id = "in", .property = TweenProperty::Scale, .to = {1, 1, 1}, .from = glm::vec3(0),
               .duration = 1, .ease = Ease::Linear});
    anim->Add(TweenDefinition::Fade("in", 0, 1, 0.5, Ease::Linear));
    anim->Add(TweenDefinition::Fade("out", std::nullopt, 0, 0.5, Ease::Linear));
    driver.Frames(3);
    EXPECT_FLOAT_EQ(scale(), 1) << "nothing plays before a restart";

    anim->Restart("in");
    anim->Restart("in");  // twice in a row plays it once from its start
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    driver.Frames(4);
    EXPECT_NEAR(scale(), 0.4f, 1e-4);
    EXPECT_NEAR(group->alpha(), 0.8f, 1e-4) << "every definition with the id";

    anim->PauseAll();
    driver.Frames(3);
    EXPECT_NEAR(scale(), 0.4f, 1e-4);
    EXPECT_FALSE(anim->IsPlaying("in"));

    // Hidden halfway and shown again: "in" replays from its start.
    anim->Restart("in");
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_TRUE(anim->IsPlaying("in"));
    driver.Frames(10);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(anim->IsPlaying("in"));

    anim->Restart("out");
    driver.Frames(5);
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "from the alpha it had";

    // An unknown id does nothing: no value moves, nothing starts.
    anim->Restart("nothing");
    EXPECT_FALSE(anim->IsPlaying("nothing"));
    EXPECT_FALSE(anim->IsPlaying("in"));
    EXPECT_FALSE(anim->IsPlaying("out"));
    driver.Frames(3);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(TweenComponentTest, AShowPopUpRisesFromTheSameStartOnEveryRestartAndHidesAtTheEnd) {
    auto* plus = GameObject::Create("Plus", panel);
    plus->AddComponent<Text>("+5");
    plus->transform().SetLocalPosition({0, 10, 0});
    int done = 0;
    anim->Add({.id = "show", .property = TweenProperty::MoveLocal, .to = {0, 100, 0}, .relative = true,
               .duration = 1, .ease = Ease::Linear, .hideOnComplete = true, .target = plus,
               .onComplete = [&] { ++done; }});
    anim->Restart("show");
    driver.Frames(6);
    EXPECT_NEAR(plus->transform().localPosition().y, 70, 1e-3);
    anim->Restart("show");  // a second amount arrives during the rise
    EXPECT_NEAR(plus->transform().localPosition().y, 10, 1e-3);
    driver.Frames(10);
    EXPECT_NEAR(plus->transform().localPosition().y, 110, 1e-3);
    EXPECT_FALSE(plus->activeSelf());
    EXPECT_EQ(done, 1);
}

TEST_F(TweenComponentTest, TweensDieWithTheComponentAndAKilledTweenCanBeRestarted) {
    anim->Add({.id = "in", .property = TweenProperty::Scale, .to = {2, 2, 2}, .duration = 1, .ease = Ease::Linear});
    anim->Add(TweenDefinition::Fade("fadein", 0, 1, 1));
    auto* bare = GameObject::Create("Bare")->AddComponent<TweenComponent>();
    bare->Add(TweenDefinition::Fade("fadein", 0, 1, 1));
    bare->Restart("fadein");  // nothing to fade: a warning, no tween

    anim->Restart("in");
    driver.Frames(2);
    Tween::KillTweensOf(panel);
    anim->Restart("in");
    EXPECT_TRUE(anim->IsPlaying("in"));
    anim->Restart("fadein");
    EXPECT_EQ(system.activeCount(), 2u);
    Destroy(anim);
    driver.Frames(1);
    EXPECT_EQ(system.activeCount(), 0u);
}

}  // namespace
