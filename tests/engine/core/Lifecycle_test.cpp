#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "tests/support/Recorder.h"

using namespace gw;
using gw::test::Recorder;
using Calls = std::vector<std::string>;

namespace {

struct Fixture {
    Calls log;  // outlives the engine, whose teardown still records
    TestDriver driver;

    GameObject* Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        auto* go = GameObject::Create(name, parent);
        go->SetActive(active);
        go->AddComponent<Recorder>(&log);
        return go;
    }
    Calls Take() { return std::exchange(log, {}); }
};

struct LifecycleTest : ::testing::Test, Fixture {};

TEST_F(LifecycleTest, OrdersOfCreationShowHideAndDestruction) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> act;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"created active: Awake and OnEnable at once, Start at the next Start phase",
         [](Fixture& t) {
             t.Make("A");
             t.log.push_back("--");
             t.driver.Frames(1);
         },
         {"A:Awake", "A:OnEnable", "--", "A:Start", "A:Focus(true)"}},
        {"created inactive: nothing until shown",
         [](Fixture& t) {
             auto* a = t.Make("A", nullptr, false);
             t.driver.Frames(1);
             t.log.push_back("--");
             a->SetActive(true);
             t.driver.Frames(1);
         },
         {"--", "A:Awake", "A:OnEnable", "A:Start"}},
        {"hidden then shown: OnDisable, OnEnable, no second Awake or Start",
         [](Fixture& t) {
             auto* a = t.Make("A");
             t.driver.Frames(1);
             t.Take();
             a->SetActive(false);
             a->SetActive(true);
             t.driver.Frames(1);
         },
         {"A:OnDisable", "A:OnEnable"}},
        {"destroyed mid-frame: still there until the end of the frame",
         [](Fixture& t) {
             auto* a = t.Make("A");
             t.driver.Frames(1);
             t.Take();
             Ref<GameObject> ref(a);
             Destroy(a);
             t.log.push_back(ref ? "alive" : "gone");
             t.driver.Frames(1);
             t.log.push_back(ref ? "alive" : "gone");
         },
         {"alive", "A:OnDisable", "A:OnDestroy", "gone"}},
        {"destroyed while hidden: OnDestroy only",
         [](Fixture& t) {
             auto* a = t.Make("A");
             t.driver.Frames(1);
             a->SetActive(false);
             t.Take();
             Destroy(a);
             t.driver.Frames(1);
         },
         {"A:OnDestroy"}},
        {"never activated and destroyed: no hooks at all",
         [](Fixture& t) {
             auto* a = t.Make("A", nullptr, false);
             Destroy(a);
             t.driver.Frames(1);
         },
         {}},
        {"parent and child: parent first on every path",
         [](Fixture& t) {
             auto* p = t.Make("P");
             t.Make("C", p);
             t.driver.Frames(1);
             t.Take();
             p->SetActive(false);
             p->SetActive(true);
             Destroy(p);
             t.driver.Frames(1);
         },
         {"P:OnDisable", "C:OnDisable", "P:OnEnable", "C:OnEnable", "P:OnDisable", "P:OnDestroy", "C:OnDisable",
          "C:OnDestroy"}},
    };
    for (const auto& c : cases) {
        Fixture t;
        c.act(t);
        EXPECT_EQ(t.log, c.expected) << c.what;
    }
}

TEST_F(LifecycleTest, DelayedDestructionUsesScaledTime) {
    auto* a = Make("A");
    Ref<GameObject> ref(a);
    driver.Frames(1);
    Destroy(a, 0.5);
    driver.Advance(0.4);
    EXPECT_TRUE(ref);
    Engine::Current().timeState().timeScale = 0;
    driver.Advance(1.0);
    EXPECT_TRUE(ref) << "frozen scaled time holds a delayed destruction";
    Engine::Current().timeState().timeScale = 1;
    driver.Advance(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TemplatesWakeOnlyOnceTheWholeTreeExists) {
    struct Peer : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = gameObject()->parent()->Find("Second") != nullptr; }
    };
    Peer* peer = nullptr;
    Template templ = [&](GameObject* parent) {
        auto* root = GameObject::Create("Root", parent);
        peer = GameObject::Create("First", root)->AddComponent<Peer>();
        GameObject::Create("Second", root);
        return root;
    };
    auto* root = Instantiate(templ, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(peer->sawSibling);
    EXPECT_EQ(root->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartWaitsForEnable) {
    auto* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>(&log);
    r->SetEnabled(false);
    driver.Frames(2);
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    driver.Frames(1);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(log, (Calls{"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnEnable", "A:Start"}));
}

struct Single : Component {
    static Ref<Single> instance;
    void Awake() override {
        if (CountObjectsOfType<Single>() > 1) {
            Destroy(gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
};
Ref<Single> Single::instance;

TEST_F(LifecycleTest, ClassWideInstanceReadsAbsentAfterDestructionAndCountsAreLive) {
    auto* first = GameObject::Create("First")->AddComponent<Single>();
    GameObject::Create("Second")->AddComponent<Single>();
    EXPECT_EQ(Single::instance.Get(), first);
    EXPECT_EQ(CountObjectsOfType<Single>(), 2u) << "a copy pending destruction still counts this frame";
    driver.Frames(1);
    EXPECT_EQ(CountObjectsOfType<Single>(), 1u);
    EXPECT_EQ(FindObjectOfType<Single>(), first);
    Destroy(first->gameObject());
    driver.Frames(1);
    EXPECT_FALSE(Single::instance);
    EXPECT_EQ(FindObjectOfType<Single>(), nullptr);
}

TEST_F(LifecycleTest, FocusAndPauseReachLiveComponentsInTheFrameAfter) {
    Make("A");
    auto* hidden = Make("H");
    driver.Frames(1);
    hidden->SetActive(false);
    Take();
    driver.engine().SetPause(true);
    driver.engine().SetFocus(false);
    driver.engine().SetFocus(false);  // no change, no event
    driver.Frames(1);
    EXPECT_EQ(log, (Calls{"A:Pause(true)", "A:Focus(false)"}));
}

TEST_F(LifecycleTest, LookupsAlongTheHierarchy) {
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root);
    auto* leaf = GameObject::Create("Leaf", mid);
    auto* r = root->AddComponent<Recorder>(&log);
    auto* l = leaf->AddComponent<Recorder>(&log);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), l);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), l);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectByPath("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(FindObjectByPath("Root/Nope"), nullptr);
    EXPECT_EQ(leaf->Path(), "Root/Mid/Leaf");
}

}  // namespace
