#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/Recorder.h"

using namespace gw;
using gw::test::Recorder;

namespace {

struct SceneTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still records
    TestDriver driver;

    SceneTest() {
        auto& scenes = driver.engine().scenes();
        scenes.Register("One", [this](const std::string&) {
            GameObject::Create("InOne")->AddComponent<Recorder>(&log);
        });
        scenes.Register("Two", [this](const std::string&) {
            GameObject::Create("InTwo")->AddComponent<Recorder>(&log);
        });
        scenes.RegisterPrefix("Field ", [this](const std::string& name) { GameObject::Create(name); });
    }
};

TEST_F(SceneTest, ALoadHeldUntilAllowedActivatesThatFrame) {
    auto op = SceneManager::LoadSceneAsync("One");
    op->allowSceneActivation = false;
    driver.Frames(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(driver.Find("InOne"), nullptr);
    op->allowSceneActivation = true;
    driver.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "One");
    EXPECT_NE(driver.Find("InOne"), nullptr);
}

TEST_F(SceneTest, ACancelledHeldLoadNoLongerBlocksTheNextOne) {
    auto held = SceneManager::LoadSceneAsync("One");
    held->allowSceneActivation = false;
    auto next = SceneManager::LoadSceneAsync("Two");
    driver.Frames(3);
    EXPECT_FALSE(next->isDone()) << "loads activate in order";
    held->Cancel();
    driver.Frames(1);
    EXPECT_TRUE(next->isDone());
    EXPECT_FALSE(held->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Two");
}

TEST_F(SceneTest, ALoadTakesAtLeastOneFrame) {
    auto op = SceneManager::LoadSceneAsync("One");
    EXPECT_FALSE(op->isDone());
    driver.Frames(1);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, ActivationDestroysTheOldSceneButKeepsPersistentObjects) {
    SceneManager::LoadSceneAsync("One");
    driver.Frames(1);
    auto* keeper = GameObject::Create("Keeper");
    GameObject::Create("Child", keeper);
    DontDestroyOnLoad(keeper);
    Ref<GameObject> one(driver.Find("InOne"));
    log.clear();
    SceneManager::LoadSceneAsync("Two");
    driver.Frames(1);
    EXPECT_FALSE(one);
    EXPECT_NE(driver.Find("Keeper/Child"), nullptr);
    EXPECT_TRUE(keeper->IsPersistent());
    EXPECT_EQ(log, (std::vector<std::string>{"InOne:OnDisable", "InOne:OnDestroy", "InTwo:Awake", "InTwo:OnEnable",
                                             "InTwo:Start"}));
}

TEST_F(SceneTest, UnknownNamesLoadNothingAndPrefixFamiliesBuildByName) {
    CapturingLogSink sink;
    auto bad = SceneManager::LoadSceneAsync("Nope");
    driver.Frames(2);
    EXPECT_FALSE(bad->isDone());
    EXPECT_FALSE(bad->valid());
    EXPECT_EQ(sink.Count(LogLevel::Error), 1u);
    SceneManager::LoadSceneAsync("Field 7");
    driver.Frames(1);
    EXPECT_NE(driver.Find("Field 7"), nullptr);
}

TEST_F(SceneTest, TheSceneBeingLeftKeepsRunningUntilActivation) {
    SceneManager::LoadSceneAsync("One");
    driver.Frames(1);
    auto* r = driver.Find<Recorder>("InOne");
    auto op = SceneManager::LoadSceneAsync("Two");
    op->allowSceneActivation = false;
    const int before = r->updates;
    driver.Frames(3);
    EXPECT_EQ(r->updates, before + 3);
}

}  // namespace
