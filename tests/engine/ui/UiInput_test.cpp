#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace gw;
using gw::test::UiTestScene;

namespace {

TEST(UiRaycast, TheTopmostTargetUnderThePointWins) {
    struct Case {
        const char* what;
        std::function<void(UiTestScene&, GameObject* back, GameObject* front)> arrange;
        const char* expected;
        const char* away = "(none)";  // at a point over neither
    };
    // Back and Front overlap at (150, 150); Front is the later sibling.
    const std::vector<Case> cases = {
        {"the later sibling is drawn on top", [](auto&, auto*, auto*) {}, "Front"},
        {"a child is drawn over its parent",
         [](UiTestScene&, GameObject* back, GameObject*) { UiTestScene::Graphic<Text>("Child", back, 0, 0, 200, 200); },
         "Front"},
        {"a child of the front element is above it",
         [](UiTestScene&, GameObject*, GameObject* front) { UiTestScene::Graphic<Text>("Label", front, 0, 0, 200, 200); },
         "Label"},
        {"not a ray-cast target: the press goes through",
         [](UiTestScene&, GameObject*, GameObject* front) { front->GetComponent<Image>()->raycastTarget = false; },
         "Back"},
        {"hidden: the press goes through", [](UiTestScene&, GameObject*, GameObject* front) { front->SetActive(false); },
         "Back"},
        {"disabled graphic: the press goes through",
         [](UiTestScene&, GameObject*, GameObject* front) { front->GetComponent<Image>()->SetEnabled(false); }, "Back"},
        {"a canvas group that does not block ray casts",
         [](UiTestScene&, GameObject*, GameObject* front) { front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "Back"},
        {"a transparent graphic still catches the press",
         [](UiTestScene&, GameObject*, GameObject* front) { front->GetComponent<Image>()->SetAlpha(0); }, "Front"},
        {"a copy with its own canvas sorted above",
         [](UiTestScene&, GameObject* back, GameObject*) {
             auto* c = back->AddComponent<Canvas>();
             c->overrideSorting = true;
             c->sortingOrder = 1;
         },
         "Back"},
        {"a nested canvas without override sorting keeps the hierarchy order",
         [](UiTestScene&, GameObject* back, GameObject*) { back->AddComponent<Canvas>()->sortingOrder = 5; }, "Front"},
        {"a later root canvas with a lower order is below",
         [](UiTestScene& ui, GameObject*, GameObject*) {
             ui.canvas->GetComponent<Canvas>()->sortingOrder = 2;
             auto* other = Ui::CreateCanvas("Other");
             other->GetComponent<Canvas>()->sortingOrder = 1;
             UiTestScene::Graphic("Overlay", other, 0, 0, 1080, 1920);
         },
         "Front", "Overlay"},
        {"a later root canvas of the same order is above",
         [](UiTestScene&, GameObject*, GameObject*) {
             UiTestScene::Graphic("Overlay", Ui::CreateCanvas("Other"), 0, 0, 1080, 1920);
         },
         "Overlay", "Overlay"},
        {"a disabled canvas draws nothing",
         [](UiTestScene& ui, GameObject*, GameObject*) { ui.canvas->GetComponent<Canvas>()->SetEnabled(false); },
         "(none)"},
        {"outside a canvas nothing is UI",
         [](UiTestScene&, GameObject* back, GameObject* front) {
             auto* world = GameObject::Create("World");
             back->SetParent(world);
             front->SetParent(world);
         },
         "(none)"},
    };
    for (const auto& c : cases) {
        UiTestScene ui;
        auto* back = UiTestScene::Graphic("Back", ui.canvas, 100, 100, 100, 100)->gameObject();
        auto* front = UiTestScene::Graphic("Front", ui.canvas, 120, 120, 100, 100)->gameObject();
        c.arrange(ui, back, front);
        EXPECT_EQ(UiTestScene::NameOf(Ui::RaycastTop({150, 150})), c.expected) << c.what;
        EXPECT_EQ(UiTestScene::NameOf(Ui::RaycastTop({1000, 1800})), c.away) << c.what << ": away from both";
    }
}

TEST(UiRaycast, PointerOverUiFollowsTheMouseOrTheTouches) {
    UiTestScene ui;
    UiTestScene::Graphic("Panel", ui.canvas, 0, 0, 500, 500);
    auto over = [&](glm::vec2 mouse) {
        ui.input().InjectMouseMove(mouse);
        ui.driver.Frames(1);
        return Ui::IsPointerOverUI();
    };
    EXPECT_TRUE(over({250, 250}));
    EXPECT_TRUE(over({500, 500})) << "the edge counts";
    EXPECT_FALSE(over({501, 250}));

    // While a finger is down, the touches decide, not the mouse.
    ui.input().InjectTouch(1, TouchPhase::Began, {800, 800});
    EXPECT_FALSE(over({250, 250}));
    ui.input().InjectTouch(2, TouchPhase::Began, {100, 100});
    EXPECT_TRUE(over({900, 900})) << "any touch over the UI";
    ui.input().InjectTouch(1, TouchPhase::Ended, {800, 800});
    ui.input().InjectTouch(2, TouchPhase::Ended, {100, 100});
    ui.driver.Frames(1);
    EXPECT_FALSE(over({900, 900})) << "the touches are gone";
}

TEST(UiRaycast, WithoutTheUiSystemThePointerIsNeverOverTheUi) {
    UiTestScene ui(/*withUiSystem=*/false);
    UiTestScene::Graphic("Panel", ui.canvas, 0, 0, 1080, 1920);
    ui.input().InjectMouseMove({10, 10});
    ui.driver.Frames(1);
    EXPECT_FALSE(Ui::IsPointerOverUI());
    EXPECT_EQ(UiTestScene::NameOf(Ui::RaycastTop({10, 10})), "Panel") << "the ray cast itself still works";
}

struct ClickTest : ::testing::Test {
    UiTestScene ui;
    int clicksA = 0, clicksB = 0;
    Button* a = MakeButton("A", 100, 100, clicksA);
    Button* b = MakeButton("B", 400, 100, clicksB);

    Button* MakeButton(const std::string& name, float x, float y, int& counter) {
        auto* image = UiTestScene::Graphic(name, ui.canvas, x, y, 200, 100);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([&counter] { ++counter; });
        return button;
    }
    void Press(glm::vec2 at) {
        ui.input().InjectMouseMove(at);
        ui.input().InjectMouseButton(0, true);
        ui.driver.Frames(1);
    }
    void Release(glm::vec2 at) {
        ui.input().InjectMouseMove(at);
        ui.input().InjectMouseButton(0, false);
        ui.driver.Frames(1);
    }
};

TEST_F(ClickTest, PressAndReleaseOverTheSameButtonClicksItOnce) {
    Press({150, 150});
    EXPECT_EQ(clicksA, 0) << "not on the press";
    Release({160, 140});
    EXPECT_EQ(clicksA, 1);

    Press({150, 150});
    Release({450, 150});
    EXPECT_EQ(clicksA, 1) << "released over another button";
    EXPECT_EQ(clicksB, 0);

    Press({150, 150});
    ui.driver.Frames(3);
    Release({150, 150});
    EXPECT_EQ(clicksA, 2) << "a long press still clicks";
}

TEST_F(ClickTest, TheClickReachesTheButtonThroughItsLabelButNotThroughACover) {
    UiTestScene::Graphic<Text>("Label", a->gameObject(), 0, 0, 200, 100);
    ui.MouseClick({150, 150});
    EXPECT_EQ(clicksA, 1) << "the label is inside the button";

    UiTestScene::Graphic("Cover", ui.canvas, 0, 0, 1080, 400);
    ui.MouseClick({150, 150});
    EXPECT_EQ(clicksA, 1) << "a panel drawn over the button catches the press";
}

TEST_F(ClickTest, AButtonThatCannotBeUsedIgnoresThePointer) {
    struct Case {
        const char* what;
        std::function<void()> block, unblock;
    };
    auto* group = a->gameObject()->AddComponent<CanvasGroup>();
    const Case cases[] = {
        {"not interactable", [&] { a->interactable = false; }, [&] { a->interactable = true; }},
        {"in a group that is not interactable", [&] { group->interactable = false; }, [&] { group->interactable = true; }},
        {"button disabled", [&] { a->SetEnabled(false); }, [&] { a->SetEnabled(true); }},
    };
    for (const auto& c : cases) {
        c.block();
        ui.MouseClick({150, 150});
        EXPECT_EQ(clicksA, 0) << c.what;
        c.unblock();
    }
    ui.MouseClick({150, 150});
    EXPECT_EQ(clicksA, 1) << "usable again";
}

TEST_F(ClickTest, ATouchWithItsMirroredMouseClicksOnce) {
    const glm::vec2 at{150, 150};
    ui.input().InjectTouch(0, TouchPhase::Began, at);
    ui.input().InjectMouseMove(at);
    ui.input().InjectMouseButton(0, true);
    ui.driver.Frames(1);
    ui.input().InjectTouch(0, TouchPhase::Ended, at);
    ui.input().InjectMouseButton(0, false);
    ui.driver.Frames(2);
    EXPECT_EQ(clicksA, 1);

    // Two fingers on two buttons click both.
    ui.input().InjectTouch(3, TouchPhase::Began, {150, 150});
    ui.input().InjectTouch(4, TouchPhase::Began, {450, 150});
    ui.driver.Frames(1);
    ui.input().InjectTouch(4, TouchPhase::Ended, {450, 150});
    ui.input().InjectTouch(3, TouchPhase::Canceled, {150, 150});
    ui.driver.Frames(2);
    EXPECT_EQ(clicksA, 1) << "a cancelled touch clicks nothing";
    EXPECT_EQ(clicksB, 1);
}

TEST_F(ClickTest, AClickFlipsAToggleAndTellsItsListeners) {
    auto* image = UiTestScene::Graphic("Sound", ui.canvas, 100, 600, 100, 100);
    auto* toggle = image->gameObject()->AddComponent<Toggle>();
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    ui.MouseClick({150, 650});
    ui.MouseClick({150, 650});
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->isOn());
}

struct ScrollTest : ::testing::Test {
    UiTestScene ui;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<int> clicks = std::vector<int>(10, 0);

    ScrollTest() {
        // A view of 400x300 at (100, 100); ten rows of 100, so 700 are hidden.
        auto* view = UiTestScene::Graphic("View", ui.canvas, 100, 100, 400, 300)->gameObject();
        scroll = view->AddComponent<ScrollRect>();
        auto* c = Ui::CreateElement("Content", view);
        content = c->GetComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0, 1};
        content->sizeDelta = {0, 1000};
        c->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 10; ++i) {
            auto* row = UiTestScene::Graphic("Row" + std::to_string(i), c, 0, 0, 0, 100);
            row->gameObject()->AddComponent<Button>()->onClick.AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
        }
        scroll->content = content;
    }
};

TEST_F(ScrollTest, TheWheelMovesTheContentWithinItsLimits) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "at the top";
    ui.input().InjectMouseMove({300, 200});
    ui.input().InjectScroll(-2);  // down: the content moves up by 2 x 50
    ui.driver.Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 6.0f / 7, 1e-5);

    ui.input().InjectScroll(-100);
    ui.driver.Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700) << "stops at the bottom";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    ui.input().InjectMouseMove({700, 200});
    ui.input().InjectScroll(5);
    ui.driver.Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700) << "the wheel away from the view does nothing";

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 350);
    scroll->SetVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "clamped to the top";
}

TEST_F(ScrollTest, RowsOutsideTheViewCannotBePressed) {
    // Row 3 lies at y 0..100, below the view's bottom edge at 100.
    EXPECT_EQ(UiTestScene::NameOf(Ui::RaycastTop({300, 50})), "(none)");
    EXPECT_EQ(UiTestScene::NameOf(Ui::RaycastTop({300, 350})), "Row0");
}

TEST_F(ScrollTest, ADragScrollsAndClicksNothingWhileATapClicks) {
    ui.input().InjectTouch(0, TouchPhase::Began, {300, 150});  // over row 2
    ui.driver.Frames(1);
    for (float y : {155.f, 200.f, 250.f}) {
        ui.input().InjectTouch(0, TouchPhase::Moved, {300, y});
        ui.driver.Frames(1);
    }
    ui.input().InjectTouch(0, TouchPhase::Ended, {300, 250});
    ui.driver.Frames(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100) << "the content followed the finger";
    EXPECT_EQ(clicks, std::vector<int>(10, 0)) << "a drag is not a click";

    // A small wobble below the drag threshold is still a tap.
    ui.input().InjectTouch(0, TouchPhase::Began, {300, 150});
    ui.driver.Frames(1);
    ui.input().InjectTouch(0, TouchPhase::Moved, {303, 154});
    ui.driver.Frames(1);
    ui.input().InjectTouch(0, TouchPhase::Ended, {303, 154});
    ui.driver.Frames(1);
    EXPECT_EQ(clicks[3], 1) << "row 3 is at the press point after the scroll";
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
}

TEST_F(ScrollTest, ContentThatShrinksIsPulledBackAndContentThatFitsStaysAtTheTop) {
    scroll->SetVerticalNormalizedPosition(0);
    content->sizeDelta.y = 500;
    ui.driver.Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    content->sizeDelta.y = 100;
    ui.driver.Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->Scroll(-3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "nothing to scroll";

    scroll->content = nullptr;
    scroll->Scroll(1);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "no content: nothing happens";
}

}  // namespace
