#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"

using namespace gw;

namespace {

struct Label : Component {
    std::optional<std::string> DumpText() const override { return "Hello"; }
};

TEST(ScriptRunner, RunsTheAutomationCommands) {
    Engine engine;
    engine.scenes().Register("Start", [](const std::string&) {
        auto* canvas = GameObject::Create("Canvas");
        GameObject::Create("Title", canvas)->AddComponent<Label>();
        GameObject::Create("Hidden", canvas)->SetActive(false);
    });
    engine.preferences().RegisterSecret("auth-token");
    engine.preferences().SetString("auth-token", "secret-value");
    engine.preferences().SetInt("quality", 2);
    engine.scenes().LoadAsync("Start", 0);
    HeadlessHost host(engine, 1.0 / 200.0);
    std::ostringstream out, err;
    ScriptRunner runner(host, out, err);
    std::istringstream script(
        "frames 1\n"
        "scene\n"
        "# a comment\n"
        "\n"
        "dump\n"
        "pref auth-token\n"
        "pref quality\n"
        "pref nothing\n"
        "wait 0.05\n"
        "frobnicate now\n"
        "frames x\n"
        "quit\n"
        "scene\n");
    EXPECT_EQ(runner.Run(script), 2);
    EXPECT_EQ(out.str(),
              "Start\n"
              "scene Start\n"
              "  Canvas (active)\n"
              "    Title (active) \"Hello\"\n"
              "    Hidden (inactive)\n"
              "persistent\n"
              "auth-token (set)\n"
              "quality 2\n"
              "nothing (absent)\n");
    EXPECT_EQ(err.str(),
              "script line 10: unknown command 'frobnicate'\n"
              "script line 11: usage: frames N\n");
    EXPECT_NEAR(engine.timeState().realtimeSinceStartup, 0.055, 0.001);
    EXPECT_EQ(out.str().find("secret-value"), std::string::npos);
}

TEST(ScriptRunner, SplitsQuotedWords) {
    EXPECT_EQ(ScriptRunner::SplitWords(R"(type "Canvas/Name Field" hello world)"),
              (std::vector<std::string>{"type", "Canvas/Name Field", "hello", "world"}));
}

}  // namespace
