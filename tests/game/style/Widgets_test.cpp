/*
 * Builds small canvases from the widget functions and checks them from outside, by the paths of
 * their objects. Both tests run in the same order: a driver first, then the build, then a check
 * that the build reported no problems, and only then the lookups, which dereference what they
 * find. One test works the controls as a player would and reads the parts that should follow. The
 * other measures a modal's laid-out rectangles and builds it again with one more line.
 */
#include <gtest/gtest.h>

#include "engine/blueprint/Blueprint.h"
#include "engine/host/TestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

using namespace gushwell::widget;
using gw::UiRect;

namespace {

// The building blocks wire their own parts: what a player sees follows the control.
TEST(Widgets, ControlsDriveTheirOwnParts) {
    gw::TestDriver driver;
    // Empties the list before the build, so the check after it speaks of this canvas alone.
    gw::BuildContext::TakeProblems();
    auto* canvas = gw::Blueprint::Build(Node::Element("Canvas", UiRect{},
                                                      {
                                                          Input("Password", "Password", UiRect::Top(120), true),
                                                          Toggle("Music", "Music", UiRect::Top(80, 200)),
                                                          Dropdown("Network", UiRect::Top(100, 300), {"SOL", "ARB"}),
                                                          ScrollList("List", UiRect::Fill()),
                                                      })
                                            .With<gw::Canvas>());
    ASSERT_EQ(gw::BuildContext::TakeProblems(), std::vector<std::string>{});
    const auto text = [&](const char* path) { return canvas->Find(path)->GetComponent<gw::Text>(); };

    // The placeholder shows only while the field is empty. The input is built with true as its
    // last argument, so "abc" reads as three stars.
    EXPECT_TRUE(text("Password/Placeholder")->enabled());
    gw::Ui::Type(canvas->Find("Password"), "abc");
    EXPECT_EQ(text("Password/Text")->text(), "***");
    EXPECT_FALSE(text("Password/Placeholder")->enabled());

    auto* mark = canvas->Find("Music/Checkmark")->GetComponent<gw::Image>();
    EXPECT_FALSE(mark->enabled());
    gw::Ui::Click(canvas->Find("Music"));
    EXPECT_TRUE(mark->enabled());

    // Choices count from zero: 1 picks "ARB", the second option.
    gw::Ui::Choose(canvas->Find("Network"), 1);
    EXPECT_EQ(text("Network/Label")->text(), "ARB");

    EXPECT_EQ(canvas->Find("List")->GetComponent<gw::ScrollRect>()->content.Get(),
              canvas->Find("List/Content")->GetComponent<gw::RectTransform>());
}

// A modal's content is the backdrop's own: drawn after its sheet, inside
// it, stacked in order with a row of two buttons on one line; the sheet is as
// tall as what it holds, so a line added moves the ones below.
TEST(Widgets, AModalStacksItsOwnContentOnASheetAsTallAsIt) {
    gw::TestDriver driver;
    gw::BuildContext::TakeProblems();
    const auto build = [](bool withHint) {
        std::vector<Node> content{Heading("Title", "Buy this pump?")};
        if (withHint) content.push_back(Label("Hint", gushwell::TextStyle::Caption, UiRect::Centered({0, 50}), "Sure?"));
        content.push_back(Row({Button("Buy", "Buy", UiRect::Centered({300, 130})),
                               Quiet("Cancel", "Cancel", UiRect::Centered({300, 130}))}));
        return gw::Blueprint::Build(Node::Element("Canvas", UiRect{}, {Modal("confirm", 800, content)}).With<gw::Canvas>());
    };
    auto* canvas = build(false);
    ASSERT_EQ(gw::BuildContext::TakeProblems(), std::vector<std::string>{});
    const auto rect = [&](const char* path) {
        return canvas->Find(path)->GetComponent<gw::RectTransform>()->screenRect();
    };
    auto* modal = canvas->Find("confirm");
    // The row adds no object of its own: its buttons are direct children of the modal, hence four
    // and not three.
    ASSERT_EQ(modal->childCount(), 4u) << "the sheet, the title and both buttons";
    EXPECT_EQ(modal->GetChild(0)->name(), "Sheet");
    const gw::Rect sheet = rect("confirm/Sheet"), title = rect("confirm/Title"), buy = rect("confirm/Buy"),
                   cancel = rect("confirm/Cancel");
    // The 100 is the heading's own height. The row counts once, with its buttons' 130, and the
    // margin counts at top and bottom.
    EXPECT_NEAR(sheet.height, 100 + kSpacing + 130 + 2 * kSheetMargin, 1e-3);
    EXPECT_NEAR(title.yMax(), sheet.yMax() - kSheetMargin, 1e-3);
    EXPECT_NEAR(buy.y, cancel.y, 1e-3) << "one line";
    EXPECT_NEAR(cancel.x - buy.xMax(), kSpacing, 1e-3);
    EXPECT_NEAR(buy.yMax(), title.y - kSpacing, 1e-3);
    EXPECT_NEAR(buy.y, sheet.y + kSheetMargin, 1e-3);

    // The height is kept before canvas changes: rect holds canvas by reference, so from the next
    // build on it measures the new modal.
    const float shorter = sheet.height;
    canvas = build(true);
    EXPECT_NEAR(rect("confirm/Sheet").height, shorter + 50 + kSpacing, 1e-3);
    EXPECT_NEAR(rect("confirm/Buy").yMax(), rect("confirm/Hint").y - kSpacing, 1e-3);
}

}  // namespace
