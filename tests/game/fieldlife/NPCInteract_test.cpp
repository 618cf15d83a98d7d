#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldTapSystem.h"
#include "tests/game/fieldlife/FieldLifeScene.h"

using namespace gushwell;
using gushwell::test::AngleBetween;
using gushwell::test::FieldLifeScene;

namespace {

float BubbleDrift(NPCInteract* npc) {
    return AngleBetween(npc->bubleChatInteract->transform().rotation(), npc->rotateBubleCam);
}

TEST(NPCInteract, WandersFiveSecondsAfterStartThenAtAnIntervalDrawnOnce) {
    FieldLifeScene s;
    auto* east = s.Point("WalkEast", {3, 0, 0}, 180);
    auto* west = s.Point("WalkWest", {-3, 0, 0}, 0);
    s.driver.random().QueueFloat(13.2f);
    for (int pick : {0, 1, 0}) s.driver.random().QueueInt(pick);
    auto* npc = s.Character("Farmer", {0, 0, 0}, {east, west});
    EXPECT_FALSE(npc->worker) << "taken on the first frame";
    s.driver.Frames(1);
    auto* worker = npc->worker.Get();
    ASSERT_EQ(worker, npc->gameObject()->GetComponent<WorkerManager>());
    EXPECT_FLOAT_EQ(npc->walkInterval(), 13.2f);
    const double start = gw::Time::time();

    std::vector<double> walks;
    gw::GameObject* last = nullptr;
    while (gw::Time::time() - start < 40) {
        s.driver.Frames(1);
        if (worker->targetMove.Get() != last) {
            last = worker->targetMove.Get();
            walks.push_back(gw::Time::time() - start);
        }
        if (walks.size() == 1 && !worker->isWalking && worker->anim->IsInState("Work")) break;
    }
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_NEAR(walks[0], 5.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(last, east);
    EXPECT_TRUE(worker->isWork) << "a wander counts as work until something sets it free";

    while (gw::Time::time() - start < 40) {
        s.driver.Frames(1);
        if (worker->targetMove.Get() != last) {
            last = worker->targetMove.Get();
            walks.push_back(gw::Time::time() - start);
        }
    }
    ASSERT_EQ(walks.size(), 3u) << "east, west, east";
    EXPECT_NEAR(walks[1], 18.2, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(walks[2], 31.4, 1.0 / 60 + 1e-6);
}

TEST(NPCInteract, TheIntervalIsDrawnFromTwelveToSixteenSeconds) {
    for (const auto& [draw, interval] : {std::pair{100.0f, 16.0f}, {-100.0f, 12.0f}}) {
        FieldLifeScene s;
        s.driver.random().QueueFloat(draw);  // clamped into the asked range
        auto* npc = s.Character("Farmer", {0, 0, 0}, {s.Point("WalkEast", {3, 0, 0})});
        s.driver.Frames(1);
        EXPECT_FLOAT_EQ(npc->walkInterval(), interval);
    }
}

TEST(NPCInteract, TheShownBubbleKeepsItsFirstOrientationWhileTheCharacterTurns) {
    FieldLifeScene s;
    auto* east = s.Point("WalkEast", {4, 0, 0}, 0);
    s.driver.random().QueueFloat(12);
    auto* npc = s.Character("Farmer", {0, 0, 0}, {east});
    s.driver.Frames(1);
    const glm::quat first = npc->rotateBubleCam;
    EXPECT_LT(AngleBetween(first, glm::quat(glm::radians(glm::vec3(30, 45, 0)))), 0.1f) << "taken on the first frame";

    s.driver.Advance(5.5);  // on the way
    ASSERT_TRUE(npc->worker->isWalking);
    EXPECT_GT(BubbleDrift(npc), 1.0f) << "a hidden bubble turns with its character";
    npc->bubleChatInteract->gameObject()->SetActive(true);
    s.driver.Frames(2);
    EXPECT_LT(BubbleDrift(npc), 0.1f) << "shown, it is set back";

    ASSERT_TRUE(s.driver.RunUntil([&] { return !npc->worker->isWalking; }, 3));
    s.driver.Advance(1.2);  // the turn to the point is over
    EXPECT_LT(AngleBetween(npc->transform().rotation(), east->transform().rotation()), 0.1f) << "it faces the point";
    EXPECT_LT(BubbleDrift(npc), 0.1f);
    EXPECT_EQ(npc->rotateBubleCam, first);
}

TEST(NPCInteract, WithoutAWorkerOrWanderingOffOrTargetsItStaysPut) {
    struct Case {
        const char* what;
        bool randomWalk, withWorker, withTargets;
    };
    for (const Case c : {Case{"wandering off", false, true, true}, Case{"no worker", true, false, true},
                         Case{"no targets", true, true, false}}) {
        SCOPED_TRACE(c.what);
        FieldLifeScene s;
        auto* point = s.Point("WalkEast", {3, 0, 0});
        auto* npc = s.Character("Farmer", {0, 0, 0}, c.withTargets ? std::vector{point} : std::vector<gw::GameObject*>{},
                                c.withWorker);
        npc->randomWalk = c.randomWalk;
        s.driver.Advance(20);
        EXPECT_EQ(npc->transform().position(), glm::vec3(0));
        if (auto* w = npc->worker.Get()) {
            EXPECT_FALSE(w->targetMove);
        }
    }
}

}  // namespace

namespace {

struct TapTest : ::testing::Test {
    FieldLifeScene s;
    SoundManager* sound = s.Sound();
    NPCInteract* npc = nullptr;
    gw::GameObject* bubble = nullptr;

    TapTest() {
        npc = s.Character("Farmer", {0, 0, 0}, {});
        bubble = npc->bubleChatInteract->gameObject();
        s.driver.Frames(1);
        // Turned after its first frame: a hidden bubble turns along.
        npc->transform().SetEulerAngles({0, 120, 0});
    }

    size_t HumanClips() { return s.driver.audio().PlayCount("human"); }
    std::string Picture() const {
        const auto& sprite = npc->bubleChatInteract->sprite();
        return sprite ? sprite->name() : "";
    }
};

TEST_F(TapTest, ATapPlaysTheVoiceFacesTheBubbleGivesItARandomPictureAndShowsIt) {
    ASSERT_NE(sound, nullptr);
    ASSERT_GT(BubbleDrift(npc), 1.0f);
    s.driver.random().QueueInt(1);
    npc->OnPointerPress();
    EXPECT_EQ(HumanClips(), 1u);
    EXPECT_LT(BubbleDrift(npc), 0.1f);
    EXPECT_EQ(Picture(), "ChatBusy");
    EXPECT_TRUE(bubble->activeInHierarchy());
    EXPECT_TRUE(npc->animInteract->IsPlaying("in"));
    s.driver.Frames(1);
    EXPECT_LT(bubble->transform().localScale().x, 0.5f) << "it grows in";
    s.driver.Advance(0.4);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 1.0f);

    s.driver.random().QueueInt(2);
    npc->OnPointerPress();
    EXPECT_EQ(Picture(), "ChatOil") << "every tap draws again";
    EXPECT_EQ(HumanClips(), 2u);
    s.driver.Advance(5);
    EXPECT_TRUE(bubble->activeInHierarchy()) << "nothing here hides it again";
}

TEST_F(TapTest, APressOnTheCharacterOnScreenReachesIt) {
    auto* cameraObject = gw::GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<gw::Camera>()->SetMain(true);
    const auto screen = gw::WorldTapSystem::ScreenPointOf(npc->gameObject());
    ASSERT_TRUE(screen);
    auto& input = *s.driver.engine().input();
    input.InjectMouseMove(*screen);
    input.InjectMouseButton(0, true);
    s.driver.Frames(1);
    EXPECT_TRUE(bubble->activeInHierarchy());
    EXPECT_EQ(HumanClips(), 1u);
}

TEST_F(TapTest, ATapWhileThePointerIsOverTheUiDoesNothing) {
    auto* canvas = gw::Ui::CreateCanvas("Canvas");
    auto* panel = gw::Ui::CreateElement("Panel", canvas);
    panel->AddComponent<gw::Image>();
    auto* rect = panel->GetComponent<gw::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = {1080, 1920};
    s.driver.engine().input()->InjectMouseMove({540, 960});
    s.driver.Frames(1);
    ASSERT_TRUE(gw::Ui::IsPointerOverUI());

    npc->OnPointerPress();
    EXPECT_EQ(HumanClips(), 0u);
    EXPECT_FALSE(bubble->activeInHierarchy());
    EXPECT_EQ(Picture(), "");
    EXPECT_GT(BubbleDrift(npc), 1.0f);
}

}  // namespace
