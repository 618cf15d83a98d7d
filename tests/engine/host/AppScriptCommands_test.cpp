#include <sstream>

#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/core/GameObject.h"
#include "engine/host/AppScriptCommands.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/time/WallClock.h"
#include "tests/support/Recorder.h"

using namespace gw;

namespace {

struct AppScriptTest : ::testing::Test {
    std::vector<std::string> hooks;  // outlives the engine
    Engine engine;
    HeadlessHost host{engine, 1.0 / 200.0};
    std::ostringstream out, err;
    ScriptRunner runner{host, out, err};

    AppScriptTest() { InstallAppScriptCommands(runner); }
    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in);
    }
};

TEST_F(AppScriptTest, FocusAndPauseReachTheComponentsOnTheNextFrame) {
    GameObject::Create("A")->AddComponent<test::Recorder>(&hooks);
    EXPECT_EQ(Run("frames 1\nfocus off\npause on\nframes 1\npause off\nfocus on\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:Start", "A:Focus(true)", "A:Focus(false)",
                                               "A:Pause(true)", "A:Pause(false)", "A:Focus(true)"}));
}

TEST_F(AppScriptTest, ALinkArrivesAsADeepLinkEvent) {
    auto& app = InstallAppServices(engine);
    std::vector<std::string> links;
    auto s = app.deepLinkActivated().Subscribe([&](const std::string& l) { links.push_back(l); });
    EXPECT_EQ(Run("link https://example.com/invitation?ref=AB12\n"), 0) << err.str();
    EXPECT_EQ(links.size(), 1u) << "the frame that follows the command delivers it";
    EXPECT_EQ(Run("link \"gw://open?ref=CD34\"\n"), 0) << err.str();
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.com/invitation?ref=AB12", "gw://open?ref=CD34"}));
    EXPECT_EQ(app.absoluteURL(), "gw://open?ref=CD34");
}

TEST_F(AppScriptTest, BadLinesSayHowTheCommandIsUsed) {
    EXPECT_EQ(Run("focus\nfocus maybe\npause on off\nlink\nlink https://example.com/\n"), 5);
    EXPECT_EQ(err.str(),
              "script line 1: usage: focus on|off\n"
              "script line 2: usage: focus on|off\n"
              "script line 3: usage: pause on|off\n"
              "script line 4: usage: link URL\n"
              "script line 5: link: the application services are not installed\n");
}

}  // namespace

namespace {

TEST_F(AppScriptTest, WhilePausedNoFrameRunsButRealTimeGoesOn) {
    auto* recorder = GameObject::Create("A")->AddComponent<test::Recorder>(&hooks);
    EXPECT_EQ(Run("frames 1\npause on\n"), 0) << err.str();
    const int updates = recorder->updates;
    const auto frames = engine.timeState().frameCount;
    const double real = engine.timeState().realtimeSinceStartup;
    EXPECT_EQ(Run("frames 20\nwait 0.1\n"), 0) << err.str();
    EXPECT_EQ(recorder->updates, updates);
    EXPECT_EQ(engine.timeState().frameCount, frames);
    EXPECT_NEAR(engine.timeState().realtimeSinceStartup - real, 0.2, 1e-6);
    EXPECT_EQ(Run("pause off\n"), 0) << err.str();
    EXPECT_EQ(recorder->updates, updates + 1);
}

TEST_F(AppScriptTest, AwayMovesTheWallClockOnWithoutFramesAndComesBack) {
    GameObject::Create("A")->AddComponent<test::Recorder>(&hooks);
    EXPECT_EQ(Run("frames 1\n"), 0);
    hooks.clear();
    const auto frames = engine.timeState().frameCount;
    const int64_t before = engine.wallClock().UtcNowMilliseconds();
    const double real = engine.timeState().realtimeSinceStartup;
    EXPECT_EQ(Run("away 3600\n"), 0) << err.str();
    const int64_t moved = engine.wallClock().UtcNowMilliseconds() - before;
    EXPECT_GE(moved, 3600000);
    EXPECT_LT(moved, 3660000);
    EXPECT_GE(engine.timeState().realtimeSinceStartup - real, 3600.0);
    EXPECT_EQ(engine.timeState().frameCount - frames, 2) << "the frame that leaves and the one that comes back";
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Pause(true)", "A:Focus(false)", "A:Pause(false)", "A:Focus(true)"}));
    EXPECT_FALSE(engine.paused());
    EXPECT_TRUE(engine.focused());

    EXPECT_EQ(Run("away -1\naway 1e300\naway\n"), 3);
    EXPECT_EQ(err.str(),
              "script line 1: away: SECONDS must be a number from 0 to 316224000\n"
              "script line 2: away: SECONDS must be a number from 0 to 316224000\n"
              "script line 3: usage: away SECONDS\n");
}

}  // namespace

namespace {

TEST_F(AppScriptTest, AFocusChangeWhilePausedIsDeliveredWithoutAFrame) {
    auto* recorder = GameObject::Create("A")->AddComponent<test::Recorder>(&hooks);
    EXPECT_EQ(Run("frames 1\npause on\n"), 0) << err.str();
    hooks.clear();
    const int updates = recorder->updates;
    EXPECT_EQ(Run("focus off\nfocus on\n"), 0) << err.str();
    EXPECT_EQ(hooks, (std::vector<std::string>{"A:Focus(false)", "A:Focus(true)"}));
    EXPECT_EQ(recorder->updates, updates);
}

}  // namespace
