#include <sstream>

#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/core/GameObject.h"
#include "engine/host/AppScriptCommands.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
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
    EXPECT_TRUE(links.empty()) << "delivered by the next frame";
    EXPECT_EQ(Run("frames 1\nlink \"gw://open?ref=CD34\"\nframes 1\n"), 0) << err.str();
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
