#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/host/TreeDump.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"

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
              "  Canvas (active) at 0.00 0.00 0.00\n"
              "    Title (active) at 0.00 0.00 0.00 \"Hello\"\n"
              "    Hidden (inactive) at 0.00 0.00 0.00\n"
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

namespace {

struct Control : Selectable {};

TEST(ScriptRunner, DumpShowsWorldPositionsInteractableControlsAndEscapedTexts) {
    Engine engine;
    auto* field = GameObject::Create("Field");
    field->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto* pump = GameObject::Create("Pump", field);
    pump->transform().SetLocalPosition({0.5f, -2.0f, -0.004f});
    auto* canvas = Ui::CreateCanvas("Canvas");
    Ui::CreateElement("Send", canvas)->AddComponent<Control>()->interactable = false;
    Ui::CreateElement("Login", canvas)->AddComponent<Control>();
    struct Forged : Component {
        std::optional<std::string> DumpText() const override { return "ok\nscene Fake\x1b[2J \x9b" "2J \xe2\x80\xae" "kaf"; }
    };
    Ui::CreateElement("Line\nBreak", canvas)->AddComponent<Forged>();
    EXPECT_EQ(DumpTree(engine),
              "scene \n"
              "  Field (active) at 1.00 2.00 3.00\n"
              "    Pump (active) at 1.50 0.00 3.00\n"
              "  Canvas (active)\n"
              "    Send (active) not-interactable\n"
              "    Login (active) interactable\n"
              "    Line\\nBreak (active) \"ok\\nscene Fake\\x1b[2J \\x9b2J \\u202ekaf\"\n"
              "persistent\n");
}

TEST(ScriptRunner, NumbersOutOfRangeAreRefusedAndRunNothing) {
    Engine engine;
    HeadlessHost host(engine, 1.0 / 200.0);
    std::ostringstream out, err;
    ScriptRunner runner(host, out, err);
    std::istringstream script("frames 1e10\nframes -1\nframes 2.5\nwait 1e300\nwait -1\nwait nan\n");
    EXPECT_EQ(runner.Run(script), 6);
    EXPECT_EQ(err.str(),
              "script line 1: frames: N must be a whole number from 0 to 2147483647\n"
              "script line 2: frames: N must be a whole number from 0 to 2147483647\n"
              "script line 3: frames: N must be a whole number from 0 to 2147483647\n"
              "script line 4: wait: SECONDS must be a number from 0 to 2592000\n"
              "script line 5: wait: SECONDS must be a number from 0 to 2592000\n"
              "script line 6: usage: wait SECONDS\n");
    EXPECT_EQ(engine.timeState().frameCount, 0);
}

TEST(ScriptRunner, AScriptPathThatIsNoReadableFileIsAnError) {
    Engine engine;
    HeadlessHost host(engine);
    std::ostringstream out, err;
    ScriptRunner runner(host, out, err);
    std::istringstream none;
    const auto dir = std::filesystem::temp_directory_path();
    std::string error;
    EXPECT_EQ(runner.RunFile(dir.string(), none, error), -1);
    EXPECT_EQ(error, "cannot read script " + dir.string() + ": it is a directory");
    const auto missing = (dir / "gw-no-such-script.txt").string();
    EXPECT_EQ(runner.RunFile(missing, none, error), -1);
    EXPECT_EQ(error, "cannot read script " + missing + ": No such file or directory");
}

}  // namespace
