#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/world/IPointerPressHandler.h"
#include "engine/world/IPointerReleaseHandler.h"
#include "engine/world/WorldTapSystem.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;
using Calls = std::vector<std::string>;

namespace {

struct TapRecorder : Component, IPointerPressHandler, IPointerReleaseHandler {
    explicit TapRecorder(Calls* log) : log_(log) {}
    void OnPointerPress() override { log_->push_back(name() + ":press"); }
    void OnPointerRelease() override { log_->push_back(name() + ":release"); }
    Calls* log_;
};

// Two targets side by side in front of the camera and one behind the left one:
//   screen x 270 -> "A" (with "Behind" further away), x 810 -> "B", y 1700 -> nothing.
struct TapScene : gw::test::WorldScene {
    Calls log;
    bool overUi = false;
    glm::vec2 atA{270, 960}, atB{810, 960}, atNothing{540, 1700};

    TapScene() {
        Target("A", {-1.4f, 0, 0});
        Target("B", {1.4f, 0, 0});
        Target("Behind", {-1.4f, 0, 4});
        WorldTapSystem::isPointerOverUi = [this] { return overUi; };
    }
    ~TapScene() { WorldTapSystem::isPointerOverUi = [] { return false; }; }

    GameObject* Target(const std::string& name, glm::vec3 at) {
        auto* box = Box(name, at);
        box->gameObject()->AddComponent<TapRecorder>(&log);
        return box->gameObject();
    }
    void MouseDown(glm::vec2 at) {
        Input::system().InjectMouseMove(at);
        Input::system().InjectMouseButton(0, true);
        driver.Frames(1);
    }
    void MouseUp(glm::vec2 at) {
        Input::system().InjectMouseMove(at);
        Input::system().InjectMouseButton(0, false);
        driver.Frames(1);
    }
    void Touch(TouchPhase phase, glm::vec2 at) {
        Input::system().InjectTouch(7, phase, at);
        driver.Frames(1);
    }
};

TEST(WorldTapSystem, PressGoesToTheNearestTargetAndReleaseOnlyOverTheSameOne) {
    struct Case {
        const char* what;
        std::function<void(TapScene&)> act;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"mouse press and release on the same object",
         [](TapScene& t) {
             t.MouseDown(t.atA);
             t.log.push_back("--");
             t.MouseUp(t.atA);
         },
         {"A:press", "--", "A:release"}},
        {"released over another object: no release for either",
         [](TapScene& t) {
             t.MouseDown(t.atA);
             t.MouseUp(t.atB);
         },
         {"A:press"}},
        {"released over empty space",
         [](TapScene& t) {
             t.MouseDown(t.atB);
             t.MouseUp(t.atNothing);
         },
         {"B:press"}},
        {"pressed over empty space, released on an object",
         [](TapScene& t) {
             t.MouseDown(t.atNothing);
             t.MouseUp(t.atA);
         },
         {}},
        {"dragged away and back before the release still releases",
         [](TapScene& t) {
             t.MouseDown(t.atA);
             Input::system().InjectMouseMove(t.atB);
             t.driver.Frames(1);
             t.MouseUp(t.atA);
         },
         {"A:press", "A:release"}},
        {"touch press and release",
         [](TapScene& t) {
             t.Touch(TouchPhase::Began, t.atB);
             t.Touch(TouchPhase::Ended, t.atB);
         },
         {"B:press", "B:release"}},
        {"touch ended over another object",
         [](TapScene& t) {
             t.Touch(TouchPhase::Began, t.atB);
             t.Touch(TouchPhase::Moved, t.atA);
             t.Touch(TouchPhase::Ended, t.atA);
         },
         {"B:press"}},
        {"cancelled touch releases nothing",
         [](TapScene& t) {
             t.Touch(TouchPhase::Began, t.atB);
             t.Touch(TouchPhase::Canceled, t.atB);
         },
         {"B:press"}},
        {"press and release injected in one frame are seen a frame apart",
         [](TapScene& t) {
             Input::system().InjectMouseMove(t.atA);
             Input::system().InjectMouseButton(0, true);
             Input::system().InjectMouseButton(0, false);
             t.driver.Frames(2);
         },
         {"A:press", "A:release"}},
        {"while a touch exists the mouse is ignored",
         [](TapScene& t) {
             Input::system().InjectTouch(1, TouchPhase::Began, t.atNothing);
             t.MouseDown(t.atA);
             t.MouseUp(t.atA);
         },
         {}},
    };
    for (const auto& c : cases) {
        TapScene t;
        c.act(t);
        EXPECT_EQ(t.log, c.expected) << c.what;
    }
}

TEST(WorldTapSystem, NothingReachesTheWorldWhileThePointerIsOverTheUi) {
    TapScene t;
    t.overUi = true;
    t.MouseDown(t.atA);
    t.MouseUp(t.atA);
    t.Touch(TouchPhase::Began, t.atA);
    t.Touch(TouchPhase::Ended, t.atA);
    EXPECT_EQ(t.log, Calls{}) << "press over the UI";

    t.overUi = false;
    t.MouseDown(t.atA);
    t.overUi = true;
    t.MouseUp(t.atA);
    EXPECT_EQ(t.log, Calls{"A:press"}) << "release over the UI";

    WorldTapSystem::isPointerOverUi = nullptr;  // an empty hook counts as "not over the UI"
    t.MouseDown(t.atB);
    t.MouseUp(t.atB);
    EXPECT_EQ(t.log, (Calls{"A:press", "B:press", "B:release"}));
}

TEST(WorldTapSystem, TargetsAreLiveHandlersOnTheHitObjectOrItsNearestAncestorWithOne) {
    TapScene t;
    // A shape on a child with no handler of its own: the parent reacts.
    auto* parent = GameObject::Create("Parent");
    parent->AddComponent<TapRecorder>(&t.log);
    auto* shape = GameObject::Create("Shape", parent);
    shape->transform().SetPosition({0, 3, 0});  // screen y 1536
    shape->AddComponent<BoxCollider>();
    t.MouseDown({540, 1536});
    t.MouseUp({540, 1536});
    EXPECT_EQ(t.log, (Calls{"Parent:press", "Parent:release"}));

    // A disabled handler gets nothing; the enabled one beside it still does.
    t.log.clear();
    auto* a = t.driver.Find("A");
    auto* second = a->AddComponent<TapRecorder>(&t.log);
    a->GetComponent<TapRecorder>()->SetEnabled(false);
    t.MouseDown(t.atA);
    t.MouseUp(t.atA);
    EXPECT_EQ(t.log, (Calls{"A:press", "A:release"}));
    EXPECT_TRUE(second->isActiveAndEnabled());

    // A hidden target lets the ray reach the one behind it.
    t.log.clear();
    a->SetActive(false);
    t.MouseDown(t.atA);
    t.MouseUp(t.atA);
    EXPECT_EQ(t.log, (Calls{"Behind:press", "Behind:release"}));

    // Layers left out of the system's mask are not hit.
    t.log.clear();
    t.driver.Find("Behind")->SetLayer(Layers::NameToLayer("Ground"));
    t.driver.engine().GetSystem<WorldTapSystem>()->SetLayerMask(1u << Layers::Default);
    t.MouseDown(t.atA);
    t.MouseUp(t.atA);
    EXPECT_EQ(t.log, Calls{});
}

TEST(WorldTapSystem, TargetHiddenOrDestroyedBeforeTheReleaseGetsNoRelease) {
    TapScene t;
    t.MouseDown(t.atA);
    Destroy(t.driver.Find("A"));
    t.driver.Frames(1);  // destruction takes effect at the end of the frame
    t.MouseUp(t.atA);
    t.MouseDown(t.atB);
    t.driver.Find("B")->SetActive(false);
    t.MouseUp(t.atB);
    EXPECT_EQ(t.log, (Calls{"A:press", "B:press"}));
}

TEST(WorldTapSystem, WithoutAMainCameraTapsDoNothing) {
    TapScene t;
    t.camera->SetMain(false);
    t.MouseDown(t.atA);
    t.MouseUp(t.atA);
    EXPECT_EQ(t.log, Calls{});
}

TEST(WorldTapSystem, AutomationTapsAnObjectByItsCollider) {
    TapScene t;
    EXPECT_TRUE(WorldTapSystem::PressAndRelease(t.driver.Find("Behind"))) << "directly, even when covered";
    EXPECT_EQ(t.log, (Calls{"Behind:press", "Behind:release"}));

    auto* bare = GameObject::Create("Bare");
    bare->AddComponent<TapRecorder>(&t.log);
    EXPECT_FALSE(WorldTapSystem::PressAndRelease(bare)) << "no collider";
    EXPECT_FALSE(WorldTapSystem::PressAndRelease(nullptr));
    t.driver.Find("B")->SetActive(false);
    EXPECT_FALSE(WorldTapSystem::PressAndRelease(t.driver.Find("B"))) << "hidden";
    EXPECT_EQ(t.log.size(), 2u);

    // The screen point lets a driver tap for real, through camera and rays.
    EXPECT_FALSE(WorldTapSystem::ScreenPointOf(t.driver.Find("Behind"))) << "A is in front of it";
    const auto at = WorldTapSystem::ScreenPointOf(t.driver.Find("A"));
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, (1.0f - 1.4f / 2.8125f) * 540.0f, 0.01f) << "A's centre";
    t.log.clear();
    t.MouseDown(*at);
    t.MouseUp(*at);
    EXPECT_EQ(t.log, (Calls{"A:press", "A:release"}));
}

}  // namespace
