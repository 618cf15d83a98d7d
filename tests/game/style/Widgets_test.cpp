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
#include "game/style/Widgets.h"

using namespace gushwell::widget;
using gw::UiRect;

namespace {

// The building blocks wire their own parts: what a player sees follows the control.
TEST(Widgets, ControlsDriveTheirOwnParts) {
    gw::TestDriver driver;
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

    EXPECT_TRUE(text("Password/Placeholder")->enabled());
    gw::Ui::Type(canvas->Find("Password"), "abc");
    EXPECT_EQ(text("Password/Text")->text(), "***");
    EXPECT_FALSE(text("Password/Placeholder")->enabled());

    auto* mark = canvas->Find("Music/Checkmark")->GetComponent<gw::Image>();
    EXPECT_FALSE(mark->enabled());
    gw::Ui::Click(canvas->Find("Music"));
    EXPECT_TRUE(mark->enabled());

    gw::Ui::Choose(canvas->Find("Network"), 1);
    EXPECT_EQ(text("Network/Label")->text(), "ARB");

    EXPECT_EQ(canvas->Find("List")->GetComponent<gw::ScrollRect>()->content.Get(),
              canvas->Find("List/Content")->GetComponent<gw::RectTransform>());
}

}  // namespace
