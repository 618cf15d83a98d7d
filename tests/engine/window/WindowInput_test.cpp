/*
 * Sends hand-made SDL events through WindowInput into a live test scene and checks what the game
 * makes of them: touches, clicks, taps on world shapes, scrolling, typing, keys and drop-down
 * choices. A test names places as screen points; the scene's helpers turn them into window pixels,
 * build the event and hand it over at once. A frame then has to run before clicks, scrolling or
 * key states can be checked, while typed text can be read back straight after sending.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/IPointerPressHandler.h"
#include "engine/world/WorldTapSystem.h"
#include "engine/window/WindowInput.h"
#include "tests/engine/window/WindowTestScene.h"

using namespace gw;
using namespace gw::test;

namespace {

// The default window: the 1080 x 1920 screen at half size, so a window
// pixel (x, y from the top) is the screen point (2x, 1920 - 2y).
struct InputScene : WindowTestScene {
    WindowInput input;
    // Both directions use this one mapping: the helpers place events with it and Handle receives
    // it to undo that. Screen point (800, 1500) goes out as window pixel (400, 210).
    FrameRenderer::Mapping map = FrameRenderer::Fit({540, 960}, {1080, 1920});

    void Send(const SDL_Event& e) { input.Handle(e, driver.engine(), map); }
    // Events sent since the last call count for this frame. A press and its release need a Frame
    // between them to fall in different frames.
    void Frame() {
        input.BeforeFrame();
        driver.Frames(1);
    }
    // A window pixel of a screen point.
    glm::ivec2 Win(glm::vec2 screen) const { return glm::ivec2(map.ToOutput(screen)); }

    // The event's state field stays zero, so the type alone tells a press from a release.
    void Button(glm::vec2 screen, bool down, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = Win(screen).x;
        e.button.y = Win(screen).y;
        Send(e);
    }
    // The event names no held buttons, so a drag needs a Button press sent before it.
    void Move(glm::vec2 screen) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = Win(screen).x;
        e.motion.y = Win(screen).y;
        Send(e);
    }
    // Press and release get a frame each, and one more runs before the caller checks the outcome.
    void Click(glm::vec2 screen) {
        Button(screen, true);
        Frame();
        Button(screen, false);
        Frame();
        Frame();
    }
    // Down and up go out with no frame between, which is enough for editing keys. A test that
    // needs the key held across frames sends its own events.
    void Key(SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Send(e);
        e.type = SDL_KEYUP;
        Send(e);
    }
    // The event starts zeroed and the copy stops one byte short of the buffer, so the text is
    // terminated even when it is cut.
    void TypeText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Send(e);
    }
};

TEST(WindowInput, TheMouseIsTouchZeroAndThePointerAtScreenPositions) {
    InputScene s;
    int clicks = 0;
    s.button->onClick.AddListener([&] { ++clicks; });
    s.Button({800, 1500}, true);
    s.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Window pixels are whole and each spans two screen units, hence the tolerance of 2.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 800, 2);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 1500, 2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Ui::IsPointerOverUI());
    s.Button({800, 1500}, false);
    s.Frame();
    s.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::touchCount(), 0);

    // A release away from the button clicks nothing; the right button is no touch.
    s.Button({800, 1500}, true);
    s.Frame();
    s.Button({200, 100}, false);
    s.Frame();
    s.Frame();
    s.Button({800, 1500}, true, SDL_BUTTON_RIGHT);
    s.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(1));
    s.Button({800, 1500}, false, SDL_BUTTON_RIGHT);
    s.Frame();
    EXPECT_EQ(clicks, 1);
}

struct PressCounter : Component, IPointerPressHandler {
    int presses = 0;
    void OnPointerPress() override { ++presses; }
};

TEST(WindowInput, AClickOnAWorldShapeWhereItIsDrawnTapsIt) {
    InputScene s;
    // This hook is static and would outlive the test, so it is cleared at the end.
    WorldTapSystem::isPointerOverUi = [] { return Ui::IsPointerOverUI(); };  // as the engine setup wires it
    s.box->gameObject()->AddComponent<BoxCollider>();
    auto* counter = s.box->gameObject()->AddComponent<PressCounter>();
    const auto b = s.box->BoundsOnScreen(*Camera::main());
    s.Click((b.min + b.max) * 0.5f);
    EXPECT_EQ(counter->presses, 1);
    // The UI lies over the world: a press where the faded panel covers the
    // box's corner reaches the panel, not the box.
    ASSERT_TRUE(b.Contains({620, 1030}));
    s.Click({620, 1030});
    EXPECT_EQ(counter->presses, 1);
    WorldTapSystem::isPointerOverUi = nullptr;
}

TEST(WindowInput, AHeldButtonShowsPressedAndOneThatCannotBeUsedShowsDimmed) {
    InputScene s;
    OffscreenFrame frame;
    s.Button({800, 1500}, true);
    s.Frame();
    ASSERT_TRUE(frame.Draw(s.driver.engine()));
    EXPECT_TRUE(Near(At(frame, 800, 1500), {0, 0, 0.78f, 1}));
    s.Button({800, 1500}, false);
    s.Frame();
    s.Frame();
    ASSERT_TRUE(frame.Draw(s.driver.engine()));
    EXPECT_TRUE(Near(At(frame, 800, 1500), kBlue));
    // No frame runs before the next drawing: Draw takes the button's state as it is now.
    s.button->interactable = false;
    ASSERT_TRUE(frame.Draw(s.driver.engine()));
    const glm::vec4 background = At(frame, 20, 20);
    // The darkened blue at half strength over the background: half the background's colour plus
    // 0.39 blue.
    EXPECT_TRUE(Near(At(frame, 800, 1500), glm::mix(background, glm::vec4(0, 0, 0.78f, 1), 0.5f), 0.04f));
}

TEST(WindowInput, DragAndWheelMoveTheScrollView) {
    InputScene s;
    const float top = s.scroll->verticalNormalizedPosition();
    s.Button({300, 600}, true);
    s.Frame();
    // Six moves, the first on the press point itself, so the drag covers 200 screen units upwards.
    for (float y = 600; y <= 800; y += 40) {
        s.Move({300, y});
        s.Frame();
    }
    s.Button({300, 800}, false);
    s.Frame();
    EXPECT_LT(s.scroll->verticalNormalizedPosition(), top);  // dragged up: nearer the bottom

    // Starts at the very bottom, so that a wheel step up has room to show.
    s.scroll->SetVerticalNormalizedPosition(0);
    // The wheel event below carries no position; this move puts the pointer over the scroll view.
    s.Move({300, 500});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;
    wheel.wheel.y = 1;
    s.Send(wheel);
    s.Frame();
    EXPECT_GT(s.scroll->verticalNormalizedPosition(), 0);
}

TEST(WindowInput, KeysTypeIntoTheFocusedFieldAndEnterOrAPressElsewhereEndsTheEdit) {
    InputScene s;
    std::vector<std::string> changes, ends;
    s.field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
    s.field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
    s.TypeText("x");  // nothing has the focus yet
    s.Click({800, 350});
    ASSERT_TRUE(s.field->isFocused());
    s.TypeText("ab");
    s.TypeText("\xC3\xA9");  // é
    s.Key(SDLK_BACKSPACE);   // takes the whole é
    s.Key(SDLK_BACKSPACE);
    s.TypeText("c");
    s.Frame();
    EXPECT_EQ(s.field->text(), "ac");
    // One change for each event that altered the text, though only one frame ran. The "x" sent
    // before the focus is missing, and the first backspace removed both bytes of the é.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab\xC3\xA9", "ab", "a", "ac"}));
    EXPECT_TRUE(ends.empty());
    s.Key(SDLK_RETURN);
    s.Frame();
    EXPECT_EQ(ends, std::vector<std::string>{"ac"});
    EXPECT_FALSE(s.field->isFocused());
    s.TypeText("z");
    EXPECT_EQ(s.field->text(), "ac");

    // Typing again, then a press on the panel: the edit ends once.
    s.Click({800, 350});
    // Typing goes on after the "ac" already there, giving "acd".
    s.TypeText("d");
    s.Click({300, 1500});
    EXPECT_EQ(ends, (std::vector<std::string>{"ac", "acd"}));

    // A password field is typed the same; only its label is masked.
    s.field->SetContentType(InputField::ContentType::Password);
    s.Click({800, 350});
    s.TypeText("!");
    EXPECT_EQ(s.field->text(), "acd!");
    EXPECT_EQ(s.field->textComponent->text(), "****");
}

TEST(WindowInput, EscapeIsAKeyForOneFrame) {
    InputScene s;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    s.Send(e);
    s.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::system().GetKey(KeyCode::Escape));
    s.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // The same event is reused, still holding the Escape key; only its type changes.
    e.type = SDL_KEYUP;
    s.Send(e);
    s.Frame();
    EXPECT_TRUE(Input::system().GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(WindowInput, APressOnAnOpenDropDownsOptionChoosesIt) {
    InputScene s;
    auto* image = UiTestScene::Graphic("Network", s.canvas, 100, 900, 400, 100);
    auto* dropdown = image->gameObject()->AddComponent<Dropdown>();
    dropdown->SetOptions({"SOL", "ARB", "BSC"});
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    s.Frame();
    s.Click({300, 950});
    ASSERT_TRUE(dropdown->expanded());
    // The rows lie below the control, one control high each: "BSC" at 600..700.
    const Rect row = FrameRenderer::OptionRow({100, 900, 400, 100}, 2);
    EXPECT_EQ(row, Rect(100, 600, 400, 100));
    s.Click({300, 650});
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_FALSE(dropdown->expanded());
    // Closed, the same press reaches what lies there instead.
    s.Click({300, 650});
    EXPECT_EQ(chosen, std::vector<int>{2});
}

}  // namespace
