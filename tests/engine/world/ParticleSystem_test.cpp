#include <gtest/gtest.h>

#include "engine/world/ParticleSystem.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;

namespace {

TEST(ParticleSystem, PlaysForItsDurationOnScaledTimeOrUntilStopped) {
    gw::test::WorldScene w(false);
    auto* coins = GameObject::Create("Coins")->AddComponent<ParticleSystem>();
    coins->SetDuration(1.0);
    EXPECT_FALSE(coins->isPlaying());
    coins->Play();
    EXPECT_TRUE(coins->isPlaying());
    w.driver.Advance(0.9);
    EXPECT_TRUE(coins->isPlaying());
    Engine::Current().timeState().timeScale = 0;
    w.driver.Advance(5);
    EXPECT_TRUE(coins->isPlaying()) << "frozen time holds it";
    Engine::Current().timeState().timeScale = 1;
    w.driver.Advance(0.1);
    EXPECT_FALSE(coins->isPlaying()) << "ends after its duration";

    coins->Play();
    w.driver.Advance(0.5);
    coins->Play();  // starts over
    w.driver.Advance(0.9);
    EXPECT_TRUE(coins->isPlaying());
    EXPECT_EQ(coins->playCount(), 3);

    coins->SetLoop(true);
    w.driver.Advance(3);
    EXPECT_TRUE(coins->isPlaying()) << "a loop ignores the duration";
    coins->Stop();
    EXPECT_FALSE(coins->isPlaying());
    EXPECT_EQ(coins->time(), 0.0);

    auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();  // duration 0: until stopped
    smoke->Play();
    w.driver.Advance(10);
    EXPECT_TRUE(smoke->isPlaying());
    smoke->gameObject()->SetActive(false);
    EXPECT_FALSE(smoke->isPlaying()) << "hiding stops it";
    smoke->Play();
    EXPECT_FALSE(smoke->isPlaying()) << "a hidden effect does not play";
    smoke->SetDuration(-4);
    EXPECT_EQ(smoke->duration(), 0.0);
}

}  // namespace
