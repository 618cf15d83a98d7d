#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace gw;
using gw::test::UiTestScene;
using Calls = std::vector<std::string>;

namespace {

struct ControlsTest : ::testing::Test {
    UiTestScene ui;
    Calls calls;

    template <class T>
    T* Make(const std::string& name) {
        return UiTestScene::Element(name, ui.canvas, 0, 0, 100, 100)->AddComponent<T>();
    }
};

TEST_F(ControlsTest, AButtonClickedFromCodeRunsWhateverItsStateThePlayersOnlyWhenUsable) {
    auto* button = Make<Button>("Login");
    button->onClick.AddListener([&] { calls.push_back("click"); });
    button->interactable = false;
    button->Click();
    EXPECT_EQ(calls, Calls{"click"}) << "code invokes the wiring";
    EXPECT_EQ(Ui::Click(button->gameObject()), Ui::Result::NotInteractable);
    button->interactable = true;
    button->gameObject()->SetActive(false);
    EXPECT_EQ(Ui::Click(button->gameObject()), Ui::Result::Inactive);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(Ui::Click(button->gameObject()), Ui::Result::Done);
    EXPECT_EQ(calls, (Calls{"click", "click"}));
    EXPECT_EQ(Ui::Click(static_cast<GameObject*>(nullptr)), Ui::Result::NoControl);
    EXPECT_EQ(Ui::Click(ui.canvas), Ui::Result::NoControl);
}

TEST_F(ControlsTest, ATogglesValueFromCodeIsSilentThePlayersFlipIsTold) {
    auto* toggle = Make<Toggle>("Music");
    auto* mark = UiTestScene::Graphic("Check", toggle->gameObject(), 0, 0, 10, 10);
    toggle->graphic = mark;
    toggle->onValueChanged.AddListener([&](bool on) { calls.push_back(on ? "on" : "off"); });

    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(mark->enabled()) << "the mark follows the value";
    EXPECT_EQ(Ui::Click(mark->gameObject()), Ui::Result::Done) << "a press on the mark reaches the toggle";
    EXPECT_EQ(calls, Calls{"off"});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    // What shows while it is off ("Show" beside a "Hide" mark) follows it the other way.
    auto* off = UiTestScene::Graphic("Off", toggle->gameObject(), 0, 0, 10, 10);
    toggle->offGraphic = off;
    toggle->SetIsOn(true);
    EXPECT_FALSE(off->enabled());
    toggle->SetIsOn(false);
    EXPECT_TRUE(off->enabled());
    EXPECT_FALSE(mark->enabled());
}

TEST_F(ControlsTest, AnInputFieldTellsOnlyThePlayersEdit) {
    auto* field = Make<InputField>("Email");
    field->onValueChanged.AddListener([&](const std::string& s) { calls.push_back("changed " + s); });
    field->onEndEdit.AddListener([&](const std::string& s) { calls.push_back("end " + s); });

    field->SetText("from code");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Ui::Type(field->gameObject(), "a@b.c"), Ui::Result::Done);
    EXPECT_EQ(Ui::Type(field->gameObject(), "a@b.c"), Ui::Result::Done);
    EXPECT_EQ(calls, (Calls{"changed a@b.c", "end a@b.c", "end a@b.c"})) << "the same text again only ends the edit";
    EXPECT_EQ(field->text(), "a@b.c");
    EXPECT_FALSE(field->isFocused());

    field->interactable = false;
    EXPECT_EQ(Ui::Type(field->gameObject(), "x"), Ui::Result::NotInteractable);
    EXPECT_EQ(field->text(), "a@b.c");
    EXPECT_EQ(Ui::Type(Make<Button>("NotAField")->gameObject(), "x"), Ui::Result::NoControl);
}

TEST_F(ControlsTest, APasswordIsMaskedPerCharacterAndThePlaceholderShowsWhileEmpty) {
    auto* field = Make<InputField>("Password");
    auto* label = UiTestScene::Graphic<Text>("Text", field->gameObject(), 0, 0, 100, 100);
    auto* hint = UiTestScene::Graphic<Text>("Placeholder", field->gameObject(), 0, 0, 100, 100);
    hint->SetText("Password");
    field->textComponent = label;
    field->placeholder = hint;
    field->SetContentType(InputField::ContentType::Password);
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(label->text(), "");

    Ui::Type(field->gameObject(), "pä55");  // 'ä' is two bytes, one character
    EXPECT_EQ(label->text(), "****");
    EXPECT_FALSE(hint->enabled());
    const std::string dump = ui.driver.Dump();
    EXPECT_EQ(dump.find("pä55"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Password (active) interactable \"****\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Placeholder (active) \"Password\""), std::string::npos) << "a hidden placeholder is not shown";

    field->SetContentType(InputField::ContentType::Standard);
    EXPECT_EQ(label->text(), "pä55") << "redrawn at once";
    EXPECT_EQ(static_cast<int>(InputField::ContentType::Password), 7);
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(ControlsTest, ADropdownTellsADifferentValueFromCodeOrPlayerAndKeepsItInRange) {
    auto* dropdown = Make<Dropdown>("Network");
    auto* caption = UiTestScene::Graphic<Text>("Label", dropdown->gameObject(), 0, 0, 100, 100);
    dropdown->captionText = caption;
    dropdown->onValueChanged.AddListener([&](int v) { calls.push_back(std::to_string(v)); });

    dropdown->SetValue(2);
    EXPECT_TRUE(calls.empty()) << "no options: the value stays 0";
    dropdown->SetOptions({"SOL", "ARB", "BSC"});
    EXPECT_EQ(caption->text(), "SOL");

    struct Step {
        const char* what;
        std::function<void()> act;
        int value;
        Calls told;
    };
    const Step steps[] = {
        {"a different value from code", [&] { dropdown->SetValue(1); }, 1, {"1"}},
        {"the same value", [&] { dropdown->SetValue(1); }, 1, {}},
        {"beyond the end: the last option", [&] { dropdown->SetValue(99); }, 2, {"2"}},
        {"below 0: the first option", [&] { dropdown->SetValue(-4); }, 0, {"0"}},
        {"without notifying", [&] { dropdown->SetValueWithoutNotify(2); }, 2, {}},
        {"the player picks another", [&] { EXPECT_EQ(Ui::Choose(dropdown->gameObject(), 1), Ui::Result::Done); }, 1, {"1"}},
        {"the player picks the same", [&] { EXPECT_EQ(Ui::Choose(dropdown->gameObject(), 1), Ui::Result::Done); }, 1, {}},
        {"the player cannot pick a missing option",
         [&] { EXPECT_EQ(Ui::Choose(dropdown->gameObject(), 3), Ui::Result::OutOfRange); }, 1, {}},
        {"fewer options pull the value in, silently", [&] { dropdown->SetOptions({"SOL"}); }, 0, {}},
    };
    for (const auto& s : steps) {
        calls.clear();
        s.act();
        EXPECT_EQ(dropdown->value(), s.value) << s.what;
        EXPECT_EQ(calls, s.told) << s.what;
        EXPECT_EQ(caption->text(), dropdown->options()[static_cast<size_t>(dropdown->value())]) << s.what;
    }
    dropdown->SetOptionText(0, "12.345678");
    dropdown->SetOptionText(5, "ignored");
    EXPECT_EQ(caption->text(), "12.345678");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->captionValue(), "");
}

TEST_F(ControlsTest, AClickOpensADropdownAndFocusesAnInputField) {
    auto* dropdown = Make<Dropdown>("Network");
    auto* field = Make<InputField>("Email");
    Ui::Click(dropdown->gameObject());
    EXPECT_TRUE(dropdown->expanded());
    Ui::Click(dropdown->gameObject());
    EXPECT_FALSE(dropdown->expanded());
    Ui::Click(field->gameObject());
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(UiSystem::Current()->focused(), field);

    // A press elsewhere takes the focus away.
    UiTestScene::Graphic("Elsewhere", ui.canvas, 500, 500, 100, 100);
    ui.MouseClick({550, 550});
    EXPECT_FALSE(field->isFocused());
}

TEST(UiEvent, AListenerMayChangeTheListWhileItRuns) {
    UiEvent<int> event;
    Calls calls;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveAllListeners();
        event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    const int second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"first 1", "second 1", "late 2"}));
    event.RemoveListener(second);  // already gone: nothing happens
    EXPECT_EQ(event.listenerCount(), 1u);
    EXPECT_EQ(event.AddListener(nullptr), 0) << "an empty listener is not kept";
}

}  // namespace

namespace {

TEST(Graphics, KeepTheirValuesInRangeAndGroupsMultiplyTheAlpha) {
    UiTestScene ui;
    auto* panel = UiTestScene::Element("Panel", ui.canvas, 0, 0, 100, 100);
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* bar = UiTestScene::Graphic("Bar", panel, 0, 0, 10, 10);
    for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.0f}}) {
        bar->SetFillAmount(in);
        EXPECT_FLOAT_EQ(bar->fillAmount(), out) << in;
        bar->SetColor({0.2f, 0.4f, 0.6f, in});
        EXPECT_FLOAT_EQ(bar->alpha(), out) << in;
        group->SetAlpha(in);
        EXPECT_FLOAT_EQ(group->alpha(), out) << in;
    }
    EXPECT_FLOAT_EQ(bar->color().g, 0.4f);
    bar->SetAlpha(0.5f);
    group->SetAlpha(0.5f);
    ui.canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(bar->EffectiveAlpha(), 0.125f);
    group->SetEnabled(false);
    EXPECT_FLOAT_EQ(bar->EffectiveAlpha(), 0.25f) << "a disabled group does not count";
}

}  // namespace
