/*
 * Drives the client frame by frame to check what outlives a scene change and what starts over when
 * a panel is shown again. The first test goes from login to a field, the map and back to login,
 * comparing the sound manager with the pointer taken at the start. The second builds one panel by
 * hand, without the start scene, and samples its height as it is shown, hidden and shown again.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/TweenComponent.h"
#include "game/foundation/PanelTween.h"
#include "game/foundation/SoundManager.h"
#include "game/loader/LoadingScene.h"
#include "tests/support/GameDriver.h"

using namespace gushwell;

namespace {

TEST(GameScenes, EachSceneHasItsLoaderAndTheLongLivedObjectsSurvive) {
    gw::test::GameDriver driver;
    // A stored token keeps the login screen up (no server configured: the
    // start-up check fails at once), so only this test's loads change scenes.
    driver.engine().preferences().SetString("auth-token", "stored-token");
    driver.Frames(2);
    EXPECT_EQ(LoadingScene::GetSceneName(), "LoginMenu");
    ASSERT_TRUE(LoadingScene::instance);
    auto* sound = SoundManager::instance.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(driver.audio().PlayingCount("Menu"), 1u);

    LoadingScene::instance->LoadScene("Mining land01", nullptr, 0);
    EXPECT_TRUE(driver.IsActive("Canvas/LoadingScreen"));
    ASSERT_TRUE(driver.RunUntilScene("Mining land01"));
    driver.Frames(1);
    EXPECT_EQ(LoadingScene::GetSceneName(), "Mining land01");
    EXPECT_TRUE(LoadingScene::instance) << "the field's own loader took over";
    EXPECT_EQ(SoundManager::instance.Get(), sound);

    // The loader is read from `instance` again for each load, because the one that began the
    // previous load may have gone with its scene.
    LoadingScene::instance->LoadScene("MapMenu");
    ASSERT_TRUE(driver.RunUntilScene("MapMenu"));
    LoadingScene::instance->LoadScene("LoginMenu");
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));
    driver.Frames(2);
    EXPECT_EQ(gw::CountObjectsOfType<SoundManager>(), 1u) << "the login scene's new copy removed itself";
    EXPECT_EQ(SoundManager::instance.Get(), sound);
}

TEST(PanelTween, APanelHiddenMidwayReplaysItsEntranceFromTheStart) {
    gw::test::GameDriverOptions options;
    options.loadStartScene = false;
    gw::test::GameDriver driver(options);
    auto* panel = gw::GameObject::Create("Panel");
    // Inactive until the tween and `anim` are set, so the first activation already has its
    // entrance to play.
    panel->SetActive(false);
    auto* anim = panel->AddComponent<gw::TweenComponent>();
    gw::TweenDefinition in;
    in.id = "in";
    in.property = gw::TweenProperty::MoveLocal;
    in.from = glm::vec3(0, -100, 0);
    in.duration = 1.0;
    in.ease = gw::Ease::Linear;
    anim->Add(in);
    panel->AddComponent<PanelTween>()->anim = anim;
    const auto y = [&] { return panel->transform().localPosition().y; };

    panel->SetActive(true);
    driver.Advance(0.5);
    // Linear from -100 to 0 in 1 s gives -50 at 0.5 s; the slack of 3 is 0.03 s of travel.
    EXPECT_NEAR(y(), -50, 3);
    panel->SetActive(false);
    driver.Advance(0.5);
    EXPECT_NEAR(y(), -50, 3) << "paused while hidden";
    panel->SetActive(true);
    driver.Frames(1);
    // A tween that merely resumed would be near -50 here and fail.
    EXPECT_LT(y(), -90) << "shown again: from the start";
    driver.Advance(1.1);
    EXPECT_NEAR(y(), 0, 0.01);
}

}  // namespace
