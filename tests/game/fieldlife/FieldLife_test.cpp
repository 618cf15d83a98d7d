// Workers, boats and characters in the real field scenes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world/Animator.h"
#include "engine/world/WorldTapSystem.h"
#include "game/camera/CameraManager.h"
#include "game/field/FieldLayout.h"
#include "game/field/WorkerManager.h"
#include "game/fieldlife/FieldLifeLayout.h"
#include "game/fieldlife/NPCInteract.h"
#include "tests/game/field/FieldTestScene.h"
#include "tests/game/fieldlife/FieldLifeScene.h"

using gushwell::NPCInteract;
using gushwell::WorkerManager;
using gushwell::test::AngleBetween;
using gushwell::test::YawOf;
using gw::test::FieldTestScene;
using gw::test::Pump;

namespace {

// The first field of each territory in the layout data.
std::string FirstField(bool sea) {
    // Comparing the two booleans lets one loop serve both territories: with sea false it takes the
    // first field whose territory is anything but SEA.
    for (const auto& f : gushwell::FieldLayout::All())
        if ((f.territory == gushwell::UIGameManager::Teritory::SEA) == sea) return f.envCode;
    return "";
}

// Follows one worker through a whole job, on land and at sea: assigned, walking, turning to the
// stand point, working, and idle again once the pump stops mining.
TEST(FieldLife, AMiningPumpGetsTheFirstFreeWorkerWhoWorksThereUntilThePumpFinishes) {
    for (const bool sea : {false, true}) {
        SCOPED_TRACE(sea ? "sea" : "land");
        // The pump's times must keep it mining through the walk and the checks at work, yet let it
        // finish within the 15 s wait near the end.
        FieldTestScene f(Pump(0, "1", "mining", 14, 60), FirstField(sea));
        auto* game = f.game();
        ASSERT_GE(game->workers.size(), 2u);
        auto* worker = f.plot(0)->worker.Get();
        ASSERT_EQ(worker, game->workers[0].Get()) << "the first free one";
        EXPECT_EQ(worker->type, sea ? WorkerManager::TypeRegion::SEA : WorkerManager::TypeRegion::LAND);
        // One pump takes one worker, so the second stays free for the next.
        EXPECT_FALSE(game->workers[1]->isWork);
        auto* point = f.driver.Find(f.PlotPath(0, "posTargetWorker/Point1"));
        ASSERT_EQ(worker->targetMove.Get(), point);

        ASSERT_TRUE(f.driver.RunUntil([&] { return !worker->isWalking; }, 10)) << "it gets there";
        // Arriving means coming within 0.7 of the point, not standing exactly on it.
        EXPECT_LE(glm::distance(worker->transform().position(), point->transform().position()), 0.7f);
        EXPECT_TRUE(worker->anim->IsInState("Work"));
        // The work state begins on arrival while the figure may still be turning, so the facing is
        // compared only after this pause.
        f.driver.Advance(1.1);
        const glm::quat facing = point->transform().rotation();
        if (sea) {
            EXPECT_LT(AngleBetween(worker->model->transform().rotation(), facing), 0.1f) << "the hull turns";
            // At sea only the model below the boat turns to the point. The boat itself must differ
            // from it by more than a degree, which shows that the turn was not applied to the root
            // as it is on land.
            EXPECT_GT(AngleBetween(worker->transform().rotation(), facing), 1.0f) << "the boat keeps its heading";
        } else {
            EXPECT_LT(AngleBetween(worker->transform().rotation(), facing), 0.1f);
        }
        EXPECT_TRUE(worker->anim->IsInState("Work")) << "still at work while the pump mines";
        // The nod goes up and down, so a single frame might catch it at its lowest. The highest of
        // 60 frames is taken instead.
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            f.driver.Frames(1);
            highest = std::max(highest, worker->model->transform().localPosition().y);
        }
        EXPECT_GT(highest, 0.1f) << "its model nods as it works";

        ASSERT_TRUE(f.driver.RunUntil([&] { return f.plot(0)->GetStateNow() != gushwell::MachineManager::StateMine::Mining; }, 15));
        EXPECT_FALSE(worker->isWork);
        EXPECT_TRUE(worker->anim->IsInState("Idle"));
        f.driver.Frames(2);
        // Exact equality is meant: the height must be put back to zero, not merely left close to
        // it.
        EXPECT_EQ(worker->model->transform().localPosition().y, 0.0f) << "and stands still when idle";
    }
}

TEST(FieldLife, CharactersWanderFromFiveSecondsAndAnswerATapWithTheirBubble) {
    FieldTestScene f;
    // Queued before Load, because the characters draw their intervals as the field is built. The
    // first to draw gets the 14.
    f.driver.random().QueueFloat(14);  // the first character's interval
    f.Load(FirstField(false));
    auto* npc = f.driver.Find<NPCInteract>("Characters/Character0/Person");
    ASSERT_NE(npc, nullptr);
    auto* bubble = f.driver.Find("Characters/Character0/Person/bubleChatInteract");
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->activeInHierarchy());
    EXPECT_FLOAT_EQ(npc->walkInterval(), 14.0f);
    EXPECT_FALSE(npc->worker->isWalking);
    f.driver.Advance(4.2);  // 5 s after the scene's first frame
    // The first walk doesn't wait for the interval: the character is already moving at 5 s,
    // although its interval is 14.
    EXPECT_TRUE(npc->worker->isWalking);
    // Which target gets picked is left open, so the check is only that it is one of this
    // character's own.
    EXPECT_EQ(npc->worker->targetMove->parent(), f.driver.Find("Characters/Character0/posWalkTarget"));

    // A drag of the camera keeps the tap from the character.
    auto* cam = f.game()->cam.Get();
    cam->isDragCam = true;
    // The tap still hits the collider and returns true. It is the character that ignores it,
    // showing no bubble and playing no sound.
    ASSERT_TRUE(gw::WorldTapSystem::PressAndRelease(npc->gameObject()));
    EXPECT_FALSE(bubble->activeInHierarchy());
    EXPECT_EQ(f.Played("human"), 0u);
    cam->isDragCam = false;

    ASSERT_TRUE(gw::WorldTapSystem::PressAndRelease(npc->gameObject()));
    EXPECT_TRUE(bubble->activeInHierarchy());
    EXPECT_EQ(f.Played("human"), 1u);
    EXPECT_TRUE(npc->bubleChatInteract->HasPicture());
    EXPECT_TRUE(cam->_isMovingCamera) << "the camera glides to the character";
    const glm::vec3 at = npc->transform().position();
    // The camera aims at the character's position less its centre distance on x and z, so it stops
    // short by that offset instead of right above the character.
    EXPECT_FLOAT_EQ(cam->targetPos.x, at.x - cam->camCenterDistance_X);
    EXPECT_FLOAT_EQ(cam->targetPos.z, at.z - cam->camCenterDistance_Z);
}

TEST(FieldLife, LandFieldsHaveWorkersOnFootAndSeaFieldsBoatsAndADock) {
    // The scene is built anew in each round, so the search for characters counts those of one
    // field only.
    for (const bool sea : {false, true}) {
        SCOPED_TRACE(sea ? "sea" : "land");
        FieldTestScene f("", FirstField(sea));
        for (const auto& w : f.game()->workers) EXPECT_EQ(w->type == WorkerManager::TypeRegion::SEA, sea);
        EXPECT_EQ(f.driver.Find("Dock") != nullptr, sea);
        const auto characters = gw::FindObjectsOfType<NPCInteract>();
        EXPECT_EQ(characters.size(), sea ? 2u : 3u);
        for (auto* npc : characters) {
            EXPECT_EQ(npc->posWalkTarget.size(), 3u);
            EXPECT_EQ(npc->bubleChats.size(), 4u);
        }
    }
}

}  // namespace

namespace {

// Checks the layout data alone, without a scene, for every field there is.
TEST(FieldLife, WanderTargetsKeepOffThePlotsAndOnTheDock) {
    for (const auto& field : gushwell::FieldLayout::All()) {
        SCOPED_TRACE(field.envCode);
        const bool sea = field.territory == gushwell::UIGameManager::Teritory::SEA;
        const glm::vec3 dock = gushwell::FieldLifeLayout::DockCentre(field);
        // Half the dock's size, so a target lies on it when its distance from the centre is at
        // most this on x and on z. Height is not checked.
        const glm::vec3 half = gushwell::FieldLifeLayout::DockSize() / 2.0f;
        for (const auto& c : gushwell::FieldLifeLayout::Characters(field)) {
            // Without this, a character with no targets would pass, as the loop below would have
            // nothing to check.
            ASSERT_FALSE(c.targets.empty());
            for (const auto& t : c.targets) {
                // A pad 4 across reaches 2 from its centre, so 3.0 leaves at least 1 between a
                // target and the middle of the pad's edge.
                for (const glm::vec3& plot : field.plots)
                    EXPECT_GE(glm::distance(t.position, plot), 3.0f) << "a plot's pad is 4 across";
                if (sea) {
                    EXPECT_LE(std::abs(t.position.x - dock.x), half.x);
                    EXPECT_LE(std::abs(t.position.z - dock.z), half.z);
                }
            }
        }
    }
}

}  // namespace
