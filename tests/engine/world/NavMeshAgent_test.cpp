#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/NavMeshAgent.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;
using gw::test::WorldScene;

namespace {

struct AgentScene : WorldScene {
    NavMeshAgent* agent;
    AgentScene() : WorldScene(false) {
        agent = GameObject::Create("Worker")->AddComponent<NavMeshAgent>();
        agent->SetSpeed(2);
    }
    glm::vec3 position() const { return agent->transform().position(); }
};

TEST(NavMeshAgent, WalksStraightAtItsSpeedAndStopsWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 0.75f}) {  // 9.25 is no whole number of steps
        AgentScene s;
        s.agent->SetStoppingDistance(stopping);
        ASSERT_TRUE(s.agent->SetDestination({10, 0, 0}));
        EXPECT_TRUE(s.agent->hasPath());
        EXPECT_FLOAT_EQ(s.agent->remainingDistance(), 10.0f);

        s.driver.Advance(1.0);
        EXPECT_NEAR(s.position().x, 2.0f, 1e-3f) << "2 units a second";
        EXPECT_NEAR(s.agent->velocity().x, 2.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(s.agent->transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f)
            << "faces where it goes";

        const double limit = (10.0 - stopping) / 2.0 + 0.1;
        ASSERT_TRUE(s.driver.RunUntil([&] { return s.agent->velocity() == glm::vec3(0); }, limit))
            << "arrives within " << limit << " s";
        EXPECT_NEAR(s.agent->remainingDistance(), stopping, 1e-3f) << "stops right at the stopping distance";
        EXPECT_LE(s.agent->remainingDistance(), stopping + 1e-3f);
        const glm::vec3 stoppedAt = s.position();
        s.driver.Frames(10);
        EXPECT_EQ(s.position(), stoppedAt) << "and stays there";
        EXPECT_TRUE(s.agent->hasPath()) << "the destination is kept after arrival";
    }
}

TEST(NavMeshAgent, StoppedFrozenOrHiddenAgentsDoNotMove) {
    AgentScene s;
    s.agent->SetDestination({0, 0, 10});
    s.agent->SetStopped(true);
    s.driver.Frames(30);
    EXPECT_EQ(s.position(), glm::vec3(0));
    EXPECT_EQ(s.agent->velocity(), glm::vec3(0));

    s.agent->SetStopped(false);
    Engine::Current().timeState().timeScale = 0;
    s.driver.Frames(30);
    EXPECT_EQ(s.position(), glm::vec3(0)) << "scaled time frozen";
    Engine::Current().timeState().timeScale = 1;
    s.driver.Frames(1);
    EXPECT_GT(s.position().z, 0.0f);

    s.agent->gameObject()->SetActive(false);
    EXPECT_FALSE(s.agent->hasPath()) << "hiding drops the path";
    EXPECT_FALSE(s.agent->SetDestination({5, 0, 0})) << "and an inactive agent takes none";
    s.agent->gameObject()->SetActive(true);
    s.agent->SetEnabled(false);
    EXPECT_FALSE(s.agent->SetDestination({5, 0, 0})) << "nor a disabled one";
    s.agent->SetEnabled(true);
    EXPECT_FALSE(s.agent->SetDestination({NAN, 0, 0}));
    const glm::vec3 before = s.position();
    s.driver.Frames(5);
    EXPECT_EQ(s.position(), before);
}

TEST(NavMeshAgent, SettingsAreClamped) {
    AgentScene s;
    s.agent->SetAvoidancePriority(150);
    EXPECT_EQ(s.agent->avoidancePriority(), 99);
    s.agent->SetAvoidancePriority(-3);
    EXPECT_EQ(s.agent->avoidancePriority(), 0);
    s.agent->SetSpeed(-1);
    EXPECT_EQ(s.agent->speed(), 0.0f);
    s.agent->SetStoppingDistance(-1);
    EXPECT_EQ(s.agent->stoppingDistance(), 0.0f);
    s.agent->SetDestination({3, 0, 0});
    s.driver.Frames(5);
    EXPECT_EQ(s.position(), glm::vec3(0)) << "speed 0 goes nowhere";

    s.agent->SetSpeed(1);
    s.agent->Warp({3, 0, 4});
    EXPECT_EQ(s.position(), glm::vec3(3, 0, 4));
    EXPECT_FALSE(s.agent->hasPath());
    EXPECT_EQ(s.agent->remainingDistance(), 0.0f);
}

}  // namespace
