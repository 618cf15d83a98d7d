#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "game/fieldlife/FigureAnimations.h"
#include "tests/game/fieldlife/FieldLifeScene.h"

using namespace gushwell;
using gushwell::test::AngleBetween;
using gushwell::test::FieldLifeScene;
using gushwell::test::YawOf;
using Region = WorkerManager::TypeRegion;

namespace {

gw::Animator* Anim(WorkerManager* w) { return w->anim.Get(); }

TEST(WorkerManager, SentWorkerWalksArrivesWithinReachTurnsToThePointAndWorks) {
    for (Region type : {Region::LAND, Region::SEA}) {
        SCOPED_TRACE(type == Region::LAND ? "worker on foot" : "boat");
        FieldLifeScene s;
        auto* point = s.Point("StandPoint", {4, 0, 0}, 180);
        auto* worker = s.Worker("Worker", {0, 0, 0}, type);
        worker->agent->SetEnabled(false);  // as a pump's last worker leaves it
        const char* speedName = type == Region::LAND ? "WalkSpeed" : "DriveSpeed";
        const char* otherSpeed = type == Region::LAND ? "DriveSpeed" : "WalkSpeed";

        worker->WalkToTarget(point, true, 0, false);
        EXPECT_TRUE(worker->isWalking);
        EXPECT_TRUE(worker->isWork);
        EXPECT_TRUE(worker->agent->enabled()) << "a worker sent to work gets its agent back";
        EXPECT_TRUE(Anim(worker)->GetBool("isWalking"));

        s.driver.Advance(0.5);
        EXPECT_NEAR(Anim(worker)->GetFloat(speedName), 2.0f, 1e-3f) << "the agent's speed drives the animation";
        EXPECT_EQ(Anim(worker)->GetFloat(otherSpeed), 0.0f);
        EXPECT_TRUE(Anim(worker)->IsInState("Idle"));

        ASSERT_TRUE(s.driver.RunUntil([&] { return !worker->isWalking; }, 3));
        const float reach = glm::distance(worker->transform().position(), point->transform().position());
        EXPECT_LE(reach, WorkerManager::kArriveDistance);
        EXPECT_GT(reach, WorkerManager::kArriveDistance - 0.1f) << "arrives as soon as it is within reach";
        EXPECT_FALSE(Anim(worker)->GetBool("isWalking"));
        EXPECT_TRUE(Anim(worker)->IsInState("Work"));

        s.driver.Advance(0.5);
        const glm::quat target = point->transform().rotation();
        gw::GameObject* turned = type == Region::LAND ? worker->gameObject() : worker->model.Get();
        EXPECT_GT(AngleBetween(turned->transform().rotation(), target), 1.0f) << "the turn takes a second";
        s.driver.Advance(0.6);
        EXPECT_LT(AngleBetween(turned->transform().rotation(), target), 0.1f);
        if (type == Region::SEA) {
            EXPECT_NEAR(YawOf(worker->gameObject()), 90.0f, 0.1f) << "the boat keeps its heading; its model turns";
        }
        EXPECT_EQ(Anim(worker)->GetFloat(speedName), 0.0f) << "standing at the point";
        EXPECT_TRUE(worker->isWork) << "busy until its pump sets it free";

        worker->StopWorkAnim();
        EXPECT_TRUE(Anim(worker)->IsInState("Idle"));
        EXPECT_FALSE(worker->isWork);
    }
}

TEST(WorkerManager, StoppedOnTheWayItWalksOnAndDoesNotWorkAndAFreeWorkerIgnoresAStop) {
    FieldLifeScene s;
    auto* point = s.Point("StandPoint", {0, 0, 3}, 90);
    auto* worker = s.Worker("Worker", {0, 0, 0});
    worker->WalkToTarget(point, true, 0, false);
    s.driver.Advance(0.3);
    Anim(worker)->Play("Walk");

    worker->StopWorkAnim();
    EXPECT_TRUE(Anim(worker)->IsInState("Idle")) << "at once";
    EXPECT_FALSE(worker->isWork);
    EXPECT_TRUE(worker->isWalking) << "it walks on to the point";

    ASSERT_TRUE(s.driver.RunUntil([&] { return !worker->isWalking; }, 3));
    s.driver.Advance(1.2);
    EXPECT_TRUE(Anim(worker)->IsInState("Idle")) << "no work on arrival";
    EXPECT_NEAR(YawOf(worker->gameObject()), 0.0f, 0.1f) << "and no turn: it still faces the way it walked";

    Anim(worker)->Play("Walk");
    worker->StopWorkAnim();
    EXPECT_TRUE(Anim(worker)->IsInState("Walk")) << "a worker that does not work is left alone";
}

TEST(WorkerManager, ArrivalCountsFromExactlyTheReachAndNeedsNeitherAgentNorAnimator) {
    struct Case {
        float distance;
        bool withAnimator;
        bool arrives;
    };
    for (const Case c : {Case{0.7f, true, true}, Case{0.7001f, true, false}, Case{0.3f, false, true}}) {
        SCOPED_TRACE(c.distance);
        FieldLifeScene s;
        auto* point = s.Point("StandPoint", {c.distance, 0, 0}, 45);
        auto* worker = s.Worker("Worker", {0, 0, 0}, Region::LAND, /*withAgent=*/false, c.withAnimator);
        worker->Settings(5);  // nothing to set without an agent
        worker->WalkToTarget(point, true, 0, false);
        s.driver.Frames(2);
        EXPECT_EQ(worker->isWalking, !c.arrives);
        if (c.withAnimator) {
            EXPECT_EQ(Anim(worker)->IsInState("Work"), c.arrives);
        }
        s.driver.Advance(1.1);
        EXPECT_NEAR(YawOf(worker->gameObject()), c.arrives ? 45.0f : 0.0f, 0.1f);
        worker->StopWorkAnim();
        EXPECT_FALSE(worker->isWork) << "even a worker without an agent can be set free";
    }
}

TEST(WorkerManager, MarkedForRemovalItIsDestroyedAFractionOfASecondAfterArrival) {
    FieldLifeScene s;
    auto* point = s.Point("Exit", {2, 0, 0});
    auto* worker = s.Worker("Visitor", {0, 0, 0});
    gw::Ref<WorkerManager> ref(worker);
    worker->WalkToTarget(point, false, 3, true);
    EXPECT_EQ(worker->agent->avoidancePriority(), 49) << "one lower, so it gives way on its way out";
    EXPECT_EQ(worker->targetIndex, 3);

    ASSERT_TRUE(s.driver.RunUntil([&] { return !worker->isWalking; }, 3));
    EXPECT_TRUE(Anim(worker)->IsInState("Idle")) << "not sent to work";
    s.driver.Advance(0.75);
    ASSERT_TRUE(ref) << "still there 0.75 s after arrival";
    s.driver.Advance(0.1);
    EXPECT_FALSE(ref) << "gone 0.8 s after arrival";
}

TEST(WorkerManager, FollowsAMovingPointAndANewCallReplacesTheWalk) {
    FieldLifeScene s;
    auto* first = s.Point("First", {6, 0, 0});
    auto* second = s.Point("Second", {0, 0, -4});
    auto* worker = s.Worker("Worker", {0, 0, 0});
    worker->WalkToTarget(first, true, 0, false);
    s.driver.Advance(0.5);
    first->transform().SetPosition({0, 0, 6});
    ASSERT_TRUE(s.driver.RunUntil([&] { return !worker->isWalking; }, 6));
    EXPECT_LE(glm::distance(worker->transform().position(), glm::vec3(0, 0, 6)), WorkerManager::kArriveDistance);

    worker->WalkToTarget(first, true, 0, false);
    EXPECT_TRUE(worker->isWalking);
    worker->WalkToTarget(second, true, 1, false);
    EXPECT_EQ(worker->targetMove.Get(), second);
    ASSERT_TRUE(s.driver.RunUntil([&] { return !worker->isWalking; }, 8));
    EXPECT_LE(glm::distance(worker->transform().position(), glm::vec3(0, 0, -4)), WorkerManager::kArriveDistance);
}

TEST(WorkerManager, APointDestroyedOnTheWayEndsTheWalkAndAMissingPointIsIgnored) {
    FieldLifeScene s;
    auto* point = s.Point("StandPoint", {5, 0, 0});
    auto* worker = s.Worker("Worker", {0, 0, 0});
    worker->WalkToTarget(nullptr, true, 0, false);
    EXPECT_FALSE(worker->isWalking);
    EXPECT_FALSE(worker->isWork);

    worker->WalkToTarget(point, true, 0, false);
    s.driver.Advance(0.3);
    gw::Destroy(point);
    s.driver.Frames(3);
    EXPECT_FALSE(worker->isWalking);
    EXPECT_FALSE(Anim(worker)->GetBool("isWalking"));
    const glm::vec3 stoppedAt = worker->transform().position();
    s.driver.Advance(0.5);
    EXPECT_EQ(worker->transform().position(), stoppedAt) << "it stops where it was";
    EXPECT_FALSE(Anim(worker)->IsInState("Work"));
}

TEST(WorkerManager, SettingsRaisesThePriorityAndDrawsASpeedFromThreeToFour) {
    for (const auto& [draw, speed] : {std::pair{3.25f, 3.25f}, {-10.0f, 3.0f}, {10.0f, 4.0f}}) {
        FieldLifeScene s;
        auto* worker = s.Worker("Worker", {0, 0, 0});
        s.driver.random().QueueFloat(draw);  // clamped into the asked range
        worker->Settings(5);
        EXPECT_EQ(worker->agent->avoidancePriority(), 55);
        EXPECT_FLOAT_EQ(worker->agent->speed(), speed);
    }
}

}  // namespace

namespace {

TEST(FigureAnimations, WalkWhileOnTheWayWorkAtThePointIdleWhenSetFree) {
    FieldLifeScene s;
    auto* point = s.Point("StandPoint", {4, 0, 0});
    auto* worker = s.Worker("Worker", {0, 0, 0});
    Anim(worker)->SetController(FigureAnimations::Controller());
    s.driver.Frames(1);
    EXPECT_TRUE(Anim(worker)->IsInState("Idle"));

    worker->WalkToTarget(point, true, 0, false);
    s.driver.Frames(1);
    EXPECT_TRUE(Anim(worker)->IsInState("Walk"));
    worker->StopWorkAnim();  // its pump finished early
    s.driver.Frames(1);
    EXPECT_TRUE(Anim(worker)->IsInState("Walk")) << "still on its way";

    worker->WalkToTarget(point, true, 0, false);
    ASSERT_TRUE(s.driver.RunUntil([&] { return !worker->isWalking; }, 3));
    s.driver.Frames(2);
    EXPECT_TRUE(Anim(worker)->IsInState("Work")) << "and it stays at work";
    worker->StopWorkAnim();
    s.driver.Frames(2);
    EXPECT_TRUE(Anim(worker)->IsInState("Idle"));
}

}  // namespace
