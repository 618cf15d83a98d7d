#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace gw;
using gw::test::UiTestScene;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

TEST(RectTransform, PlacesByAnchorsPivotPositionAndSize) {
    UiTestScene ui;
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    const Case cases[] = {
        {"defaults: centred, 100 square", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        {"top-left corner, pivot at its top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50}, {20, 1840, 200, 50}},
        {"bottom bar across the width", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0, 0, 1080, 100}},
        {"right half, pivot moved", {0.5f, 0}, {1, 1}, {1, 1}, {-10, 0}, {0, -20}, {530, 20, 540, 1900}},
        {"a negative size folds to nothing", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-50, 10}, {540, 955, 0, 10}},
    };
    for (const auto& c : cases) {
        auto* rt = Ui::CreateElement(c.what, ui.canvas)->GetComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        ExpectRect(rt->screenRect(), c.screen, c.what);
    }

    auto* inset = Ui::CreateElement("Inset", ui.canvas)->GetComponent<RectTransform>();
    inset->pivot = {0.25f, 0.75f};
    inset->Stretch(10, 20, 30, 40);
    ExpectRect(inset->screenRect(), {10, 20, 1040, 1860}, "stretched with insets, any pivot");
}

TEST(RectTransform, RootCanvasScalesTheReferenceResolutionToTheScreen) {
    UiTestScene ui;
    auto* canvas = ui.canvas->GetComponent<Canvas>();
    auto* corner = UiTestScene::Element("Corner", ui.canvas, 100, 200, 300, 400)->GetComponent<RectTransform>();
    struct Case {
        int width, height;
        float match, scale;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {1080, 1920, 0, 1, {1080, 1920}},
        {540, 960, 0, 0.5f, {1080, 1920}},
        {1080, 2400, 0, 1, {1080, 2400}},        // a taller phone gains height
        {1920, 1080, 0, 1920.0f / 1080, {1080, 607.5f}},
        {1920, 1080, 1, 1080.0f / 1920, {3413.333f, 1920}},
        {2160, 1920, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
    };
    for (const auto& c : cases) {
        ui.input().SetScreenSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << what;
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2) << what;
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2) << what;
        ExpectRect(corner->canvasRect(), {100, 200, 300, 400}, what + ": canvas units stay put");
        ExpectRect(corner->screenRect(), {100 * c.scale, 200 * c.scale, 300 * c.scale, 400 * c.scale}, what);
    }
    canvas->referenceResolution = {0, 0};
    EXPECT_GT(canvas->scaleFactor(), 0) << "a zero reference resolution does not divide by zero";
}

TEST(RectTransform, TransformOffsetsAndScalesTheElementAndItsChildren) {
    UiTestScene ui;
    auto* panel = UiTestScene::Element("Panel", ui.canvas, 100, 100, 400, 200);
    auto* label = UiTestScene::Element("Label", panel, 0, 0, 100, 50);
    auto* plain = GameObject::Create("Group", panel);  // no RectTransform: passes its parent's area on
    auto* inner = UiTestScene::Element("Inner", plain, 10, 10, 20, 20);

    panel->transform().SetLocalPosition({0, 30, 0});  // what a move tween changes
    ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {100, 130, 400, 200}, "moved panel");
    ExpectRect(label->GetComponent<RectTransform>()->screenRect(), {100, 130, 100, 50}, "its child moves along");

    panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // about its pivot, the bottom left
    ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), {100, 130, 200, 100}, "scaled panel");
    ExpectRect(label->GetComponent<RectTransform>()->screenRect(), {100, 130, 50, 25}, "scaled child");
    ExpectRect(inner->GetComponent<RectTransform>()->screenRect(), {105, 135, 10, 10}, "through a plain object");

    panel->transform().SetLocalScale({0, 0, 1});
    EXPECT_TRUE(inner->GetComponent<RectTransform>()->screenRect().empty()) << "scale 0 collapses, without NaN";
}

TEST(RectTransform, SetScreenRectCoversAnotherElementUnderANewParent) {
    UiTestScene ui;
    auto* original = UiTestScene::Element("Original", ui.canvas, 300, 500, 120, 80);
    auto* other = UiTestScene::Element("Other", ui.canvas, 50, 50, 600, 600);
    other->transform().SetLocalScale({2, 2, 1});
    auto* copy = Ui::CreateElement("Copy", other)->GetComponent<RectTransform>();
    copy->pivot = {0.3f, 0.9f};
    copy->SetAnchors({0.1f, 0.2f}, {0.6f, 0.4f});
    const Rect target = original->GetComponent<RectTransform>()->screenRect();
    copy->SetScreenRect(target);
    ExpectRect(copy->screenRect(), target, "copy over the original");
}

struct LayoutTest : ::testing::Test {
    UiTestScene ui;
    GameObject* content = UiTestScene::Element("Content", ui.canvas, 100, 500, 300, 400);

    GameObject* Row(const std::string& name, float height, float width = 80) {
        return UiTestScene::Element(name, content, 0, 0, width, height);
    }
    Rect ScreenOf(GameObject* go) { return go->GetComponent<RectTransform>()->screenRect(); }
};

TEST_F(LayoutTest, VerticalStacksActiveChildrenAndKeepsThoseDyingThisFrame) {
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {5, 5, 10, 0};
    layout->spacing = 4;
    auto* a = Row("A", 50);
    auto* hidden = Row("Hidden", 70);
    hidden->SetActive(false);
    auto* b = Row("B", 60);
    auto* c = Row("C", 30);
    GameObject::Create("NotUi", content);  // no RectTransform: takes no slot

    // The content's top is at 900; rows stretch to the inner width.
    ExpectRect(ScreenOf(a), {105, 840, 290, 50}, "A");
    ExpectRect(ScreenOf(b), {105, 776, 290, 60}, "B (the hidden row takes no slot)");
    ExpectRect(ScreenOf(c), {105, 742, 290, 30}, "C");

    Destroy(b);
    ExpectRect(ScreenOf(c), {105, 742, 290, 30}, "a row being destroyed keeps its slot until the end of the frame");
    EXPECT_EQ(content->childCount(), 5u);
    ui.driver.Frames(1);
    ExpectRect(ScreenOf(c), {105, 806, 290, 30}, "C moves up once B is gone");

    layout->childForceExpandWidth = false;
    ExpectRect(ScreenOf(a), {105, 840, 80, 50}, "own width, at the left");
    layout->SetEnabled(false);
    ExpectRect(ScreenOf(a), {100, 500, 80, 50}, "a disabled group leaves the anchors in charge");
}

// A panel's controls, all direct children: a sheet behind them, a row of two
// buttons, a narrow control at the right, a badge whose slot stays while hidden.
TEST_F(LayoutTest, LayoutElementsShareLinesAlignKeepTheirSlotOrStayOut) {
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    auto* sheet = Row("Sheet", 400, 300);
    sheet->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* title = Row("Title", 50);
    auto* narrow = Row("Narrow", 40, 100);
    auto* right = narrow->AddComponent<LayoutElement>();
    right->keepWidth = true;
    right->align = 1;
    auto* badge = Row("Badge", 30);
    badge->AddComponent<LayoutElement>()->keepsSlotWhenHidden = true;
    badge->SetActive(false);
    auto* ok = Row("Ok", 60, 100);
    auto* cancel = Row("Cancel", 40, 0);
    auto* beside = cancel->AddComponent<LayoutElement>();
    beside->sameLine = true;
    beside->flexibleWidth = true;
    auto* last = Row("Last", 20, 50);
    auto* centred = last->AddComponent<LayoutElement>();
    centred->keepWidth = true;

    ExpectRect(ScreenOf(sheet), {100, 500, 300, 400}, "left to its own rect");
    ExpectRect(ScreenOf(title), {100, 850, 300, 50}, "stretched, from the top");
    ExpectRect(ScreenOf(narrow), {300, 800, 100, 40}, "its own width, at the right");
    // The hidden badge's 30 stay between the narrow control and the row.
    ExpectRect(ScreenOf(ok), {100, 690, 100, 60}, "first of its line, its own width");
    ExpectRect(ScreenOf(cancel), {210, 700, 190, 40}, "beside it, taking what is left, centred on the line's height");
    ExpectRect(ScreenOf(last), {225, 660, 50, 20}, "its own width, in the middle");
    EXPECT_NEAR(layout->PreferredSize(300).y, 50 + 40 + 30 + 60 + 20 + 4 * 10, 1e-4);
}

TEST_F(LayoutTest, GridFillsRowsAndAFitterSizesTheContent) {
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {0, 0, 20, 10};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Row("Cell" + std::to_string(i), 999));

    EXPECT_EQ(grid->ColumnCount(300), 2) << "two cells of 100 and a gap of 10 fit in 300, three need 320";
    EXPECT_EQ(grid->ColumnCount(320), 3);
    EXPECT_EQ(grid->ColumnCount(0), 1) << "at least one column";
    ExpectRect(ScreenOf(cells[0]), {100, 830, 100, 50}, "first cell, below the top padding");
    ExpectRect(ScreenOf(cells[1]), {210, 830, 100, 50}, "second column");
    ExpectRect(ScreenOf(cells[6]), {100, 665, 100, 50}, "fourth row");

    grid->constraintCount = 4;
    ExpectRect(ScreenOf(cells[3]), {430, 830, 100, 50}, "a fixed column count may overflow the width");
    grid->constraintCount = 0;

    // The content, pinned at its top, grows down to fit its 4 rows.
    auto* rt = content->GetComponent<RectTransform>();
    rt->pivot = {0, 1};
    rt->anchoredPosition = {100, 900};
    content->AddComponent<ContentSizeFitter>();
    EXPECT_NEAR(grid->PreferredSize(300).y, 20 + 4 * 50 + 3 * 5 + 10, 1e-4);
    ExpectRect(ScreenOf(content), {100, 655, 300, 245}, "fitted content");
    ExpectRect(ScreenOf(cells[0]), {100, 830, 100, 50}, "cells stay put under the top");
}

// A modal's shape: its lines centred in the group (0.5), and a sheet behind
// them that grows with them, as wide as the inside plus its margin.
TEST_F(LayoutTest, CentredLinesAndASheetBehindThemThatGrowsWithThem) {
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {20, 20, 0, 0};
    layout->spacing = 10;
    layout->verticalAlign = 0.5f;
    auto* sheet = Row("Sheet", 0);
    auto* behind = sheet->AddComponent<LayoutElement>();
    behind->behindLines = true;
    behind->margin = 15;
    auto* a = Row("A", 50);
    auto* b = Row("B", 30);
    // 90 of lines in the middle of 400: from 745 down to 655.
    ExpectRect(ScreenOf(a), {120, 695, 260, 50}, "A");
    ExpectRect(ScreenOf(b), {120, 655, 260, 30}, "B");
    ExpectRect(ScreenOf(sheet), {105, 640, 290, 120}, "the sheet, 15 round the lines and the inside");
    b->GetComponent<RectTransform>()->sizeDelta.y = 130;
    ExpectRect(ScreenOf(sheet), {105, 590, 290, 220}, "taller with a taller line, still centred");
}

// A fitter on a text gives it the text's estimated height; on a scroll view,
// its content's height, between its bounds (a message that grows, then scrolls).
TEST_F(LayoutTest, AFitterSizesATextByItsLinesAndAScrollViewByItsContent) {
    auto* view = Row("View", 100, 300);
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* fitted = view->AddComponent<ContentSizeFitter>();
    fitted->minHeight = 80;
    fitted->maxHeight = 300;
    auto* textObject = UiTestScene::Element("Text", view, 0, 0, 300, 10);
    auto* text = textObject->AddComponent<Text>();
    text->fontSize = 40;
    textObject->AddComponent<ContentSizeFitter>();
    scroll->content = textObject->GetComponent<RectTransform>();
    const struct {
        int words;
        float view;
    } cases[] = {{1, 80}, {3, 0}, {200, 300}};
    for (const auto& c : cases) {
        std::string words;
        for (int i = 0; i < c.words; ++i) words += "barrel ";
        text->SetText(words);
        const float estimated = text->EstimatedHeight(300);
        EXPECT_NEAR(ScreenOf(textObject).height, estimated, 1e-3) << c.words;
        EXPECT_NEAR(ScreenOf(view).height, c.view ? c.view : estimated, 1e-3) << c.words;
    }
    // One line at its size, a line more for each line's worth of words.
    text->SetText("oil");
    EXPECT_GT(text->EstimatedHeight(300), 40);
    EXPECT_LT(text->EstimatedHeight(300), 60);
}

TEST_F(LayoutTest, AnEmptyGroupAndFitterGiveOnlyThePadding) {
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {0, 0, 7, 3};
    layout->spacing = 100;
    content->AddComponent<ContentSizeFitter>();
    EXPECT_NEAR(ScreenOf(content).height, 10, 1e-4);
}

}  // namespace
