#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/host/UiScriptCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

using namespace gw;
using Calls = std::vector<std::string>;

namespace {

// Writes down what the input system shows each frame, as the world side would read it.
struct PointerProbe : Component {
    Calls* log;
    explicit PointerProbe(Calls* l) : log(l) {}
    void Update() override {
        auto& in = Input::system();
        for (const auto& t : in.touches()) {
            static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
            log->push_back(std::string(names[static_cast<int>(t.phase)]) + " " + std::to_string(int(t.position.x)) + "," +
                           std::to_string(int(t.position.y)) + (in.GetMouseButton(0) ? " mouse down" : ""));
        }
        if (in.mouseScrollDelta() != 0) log->push_back("wheel " + std::to_string(int(in.mouseScrollDelta())));
    }
};

struct UiScriptCommandsTest : ::testing::Test {
    Calls calls;
    Engine engine;
    HeadlessHost host{engine, 1.0 / 200.0};
    std::ostringstream out, err;
    ScriptRunner runner{host, out, err};
    Toggle* toggle = nullptr;
    InputField* field = nullptr;
    Dropdown* dropdown = nullptr;
    ScrollRect* scroll = nullptr;

    UiScriptCommandsTest() {
        UiSystem::Install(engine);
        InstallUiScriptCommands(runner);
        auto* canvas = Ui::CreateCanvas("Canvas");
        auto* panel = Ui::CreateElement("Login Panel", canvas);
        auto* button = Ui::CreateElement("Login", panel)->AddComponent<Button>();
        button->onClick.AddListener([this] { calls.push_back("login"); });
        Ui::CreateElement("Label", button->gameObject());
        auto* hidden = Ui::CreateElement("Hidden", panel);
        hidden->AddComponent<Button>();
        hidden->SetActive(false);
        Ui::CreateElement("Locked", panel)->AddComponent<Button>()->interactable = false;
        toggle = Ui::CreateElement("Sound", panel)->AddComponent<Toggle>();
        toggle->onValueChanged.AddListener([this](bool on) { calls.push_back(on ? "sound on" : "sound off"); });
        field = Ui::CreateElement("Email", panel)->AddComponent<InputField>();
        field->onValueChanged.AddListener([this](const std::string& s) { calls.push_back("changed [" + s + "]"); });
        field->onEndEdit.AddListener([this](const std::string& s) { calls.push_back("end [" + s + "]"); });
        dropdown = Ui::CreateElement("Network", panel)->AddComponent<Dropdown>();
        dropdown->SetOptions({"SOL", "ARB", "BSC"});
        dropdown->onValueChanged.AddListener([this](int v) { calls.push_back("network " + std::to_string(v)); });
        Ui::CreateElement("Backdrop", canvas)->AddComponent<Image>();
        GameObject::Create("Pump")->AddComponent<PointerProbe>(&calls);
    }
    ~UiScriptCommandsTest() override { UiScriptCommands::worldTap = nullptr; }

    static GameObject* FindCanvas() { return FindObjectByPath("Canvas"); }

    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in);
    }
};

TEST_F(UiScriptCommandsTest, ActOnControlsByPathAsThePlayerWould) {
    EXPECT_EQ(Run("tap \"Canvas/Login Panel/Login\"\n"
                  "tap \"Canvas/Login Panel/Login/Label\"\n"
                  "tap \"Canvas/Login Panel/Sound\"\n"
                  "type \"Canvas/Login Panel/Email\" someone@example.com\n"
                  "type \"Canvas/Login Panel/Email\" two words  here\n"
                  "type \"Canvas/Login Panel/Email\" \"  padded \"\n"
                  "type \"Canvas/Login Panel/Email\" \"\"\n"
                  "choose \"Canvas/Login Panel/Network\" 2\n"
                  "choose \"Canvas/Login Panel/Network\" 2\n"),
              0)
        << err.str();
    EXPECT_EQ(calls, (Calls{"login", "login", "sound on", "changed [someone@example.com]", "end [someone@example.com]",
                            "changed [two words  here]", "end [two words  here]", "changed [  padded ]", "end [  padded ]",
                            "changed []", "end []", "network 2"}));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiScriptCommandsTest, BadPathsAndControlsGiveClearErrors) {
    EXPECT_EQ(Run("tap Canvas/Nowhere\n"
                  "tap Canvas/Backdrop\n"
                  "tap \"Canvas/Login Panel/Hidden\"\n"
                  "tap \"Canvas/Login Panel/Locked\"\n"
                  "type \"Canvas/Login Panel/Login\" text\n"
                  "type Canvas/Nowhere text\n"
                  "type \"Canvas/Login Panel/Email\"\n"
                  "choose \"Canvas/Login Panel/Network\" 3\n"
                  "choose \"Canvas/Login Panel/Network\" one\n"
                  "choose \"Canvas/Login Panel/Sound\" 0\n"
                  "drag 1 2 3\n"
                  "drag 1 2 3 4 -1\n"
                  "scroll\n"
                  "scroll 1 2\n"
                  "tap\n"),
              15);
    EXPECT_EQ(err.str(),
              "script line 1: tap: no object at path Canvas/Nowhere\n"
              "script line 2: tap: Canvas/Backdrop has no button, toggle or collider\n"
              "script line 3: tap: Canvas/Login Panel/Hidden is inactive\n"
              "script line 4: tap: Canvas/Login Panel/Locked is not interactable\n"
              "script line 5: type: Canvas/Login Panel/Login has no input field\n"
              "script line 6: type: no object at path Canvas/Nowhere\n"
              "script line 7: usage: type PATH TEXT\n"
              "script line 8: choose: Canvas/Login Panel/Network has no such option\n"
              "script line 9: usage: choose PATH INDEX\n"
              "script line 10: choose: Canvas/Login Panel/Sound has no drop-down\n"
              "script line 11: usage: drag X1 Y1 X2 Y2 SECONDS\n"
              "script line 12: usage: drag X1 Y1 X2 Y2 SECONDS\n"
              "script line 13: usage: scroll DELTA [X Y]\n"
              "script line 14: usage: scroll DELTA [X Y]\n"
              "script line 15: usage: tap PATH\n");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(UiScriptCommandsTest, TapFallsBackToTheWorldTapHook) {
    std::vector<GameObject*> tapped;
    UiScriptCommands::worldTap = [&](GameObject* object) {
        tapped.push_back(object);
        return object->name() == "Pump";
    };
    EXPECT_EQ(Run("tap Pump\n"
                  "tap Canvas/Backdrop\n"
                  "tap \"Canvas/Login Panel/Login\"\n"),
              1);
    EXPECT_EQ(err.str(), "script line 2: tap: Canvas/Backdrop has no button, toggle or collider\n");
    ASSERT_EQ(tapped.size(), 2u) << "a control never reaches the hook";
    EXPECT_EQ(tapped[0]->name(), "Pump");
}

TEST_F(UiScriptCommandsTest, DragPressesMovesInFramesAndReleasesAndScrollTurnsTheWheelForAFrame) {
    const double before = engine.timeState().realtimeSinceStartup;
    EXPECT_EQ(Run("drag 100 100 300 500 0.02\n"
                  "scroll -3 540 960\n"),
              0)
        << err.str();
    EXPECT_NEAR(engine.timeState().realtimeSinceStartup - before, 0.035, 1e-6) << "1 press, 4 moves, 1 release, 1 scroll";
    EXPECT_EQ(calls, (Calls{"began 100,100 mouse down", "moved 150,200 mouse down", "moved 200,300 mouse down",
                            "moved 250,400 mouse down", "moved 300,500 mouse down", "ended 300,500", "wheel -3"}));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(540, 960));
}

TEST_F(UiScriptCommandsTest, ADragOverAScrollViewScrollsIt) {
    auto* view = Ui::CreateElement("View", FindCanvas());
    auto* rt = view->GetComponent<RectTransform>();
    rt->sizeDelta = {400, 400};  // centred: 340..740 x 760..1160
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    auto* content = Ui::CreateElement("Content", view)->GetComponent<RectTransform>();
    content->sizeDelta = {400, 2000};
    content->pivot = {0.5f, 1};
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    scroll->content = content;
    EXPECT_EQ(Run("drag 540 800 540 1100 0.05\n"
                  "scroll 2 540 960\n"),
              0)
        << err.str();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300 - 100);
}

}  // namespace

namespace {

// Each player action is followed by exactly one frame, so a script sees its
// effects at once; a refused action runs none.
TEST_F(UiScriptCommandsTest, EachActionIsFollowedByOneFrame) {
    struct Case {
        const char* line;
        int frames;
    };
    const Case cases[] = {
        {"tap \"Canvas/Login Panel/Login\"", 1},
        {"type \"Canvas/Login Panel/Email\" a@b.c", 1},
        {"choose \"Canvas/Login Panel/Network\" 1", 1},
        {"scroll 3", 1},
        {"tap \"Canvas/Login Panel/Locked\"", 0},
        {"choose \"Canvas/Login Panel/Network\" 9", 0},
    };
    for (const auto& c : cases) {
        const auto before = engine.timeState().frameCount;
        Run(std::string(c.line) + "\n");
        EXPECT_EQ(engine.timeState().frameCount - before, c.frames) << c.line;
    }
}

TEST_F(UiScriptCommandsTest, NumbersBeyondAnyScreenAreRefused) {
    EXPECT_EQ(Run("drag 1e30 0 0 0 1\nscroll 1e39\nscroll 1 0 -1e300\n"), 3);
    EXPECT_EQ(err.str(),
              "script line 1: drag: numbers must be at most 10000000 in size\n"
              "script line 2: scroll: numbers must be at most 10000000 in size\n"
              "script line 3: scroll: numbers must be at most 10000000 in size\n");
    EXPECT_EQ(engine.timeState().frameCount, 0);
}

}  // namespace
