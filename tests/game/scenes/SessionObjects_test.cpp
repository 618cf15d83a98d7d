#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/GameDriver.h"

using namespace gushwell;

namespace {

bool Inside(const gw::Rect& inner, const gw::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

int IndexOf(gw::GameObject* parent, const std::string& name) {
    const auto& children = parent->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->name() == name) return static_cast<int>(i);
    return -1;
}

// Every shared message box puts its text and buttons on a sheet, drawn under
// them; the text and buttons keep their places next to it, where scripts reach them.
TEST(SessionObjects, EachMessageBoxHasASheetUnderItsTextAndButtons) {
    gw::test::GameDriver driver;
    driver.Frames(2);
    const struct {
        const char* panel;
        std::vector<std::string> controls;
    } cases[] = {
        {"LoadingPanel", {"Text"}},
        {"InfoPanel", {"Message", "CloseButton"}},
        {"NetworkErrorPanel", {"Text", "CloseButton"}},
        {"MaintenancePanel", {"Text", "CloseButton"}},
        {"ForceUpdatePanel", {"Text", "CloseButton", "UpdateButton"}},
        {"ServerProblemPanel", {"Text", "CloseButton"}},
        {"AccountCollidePanel", {"Text", "CloseButton"}},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("DatabaseManager/SessionCanvas/") + c.panel;
        auto* panel = driver.Find(path);
        ASSERT_NE(panel, nullptr) << path;
        panel->SetActive(true);
        driver.Frames(1);
        auto* sheet = driver.Find<gw::RectTransform>(path + "/Sheet");
        ASSERT_NE(sheet, nullptr) << path;
        const gw::Rect sheetRect = sheet->screenRect();
        EXPECT_GT(sheetRect.width, 600) << path;
        for (const auto& control : c.controls) {
            auto* rect = driver.Find<gw::RectTransform>(path + "/" + control);
            ASSERT_NE(rect, nullptr) << path << "/" << control;
            EXPECT_TRUE(Inside(rect->screenRect(), sheetRect)) << path << "/" << control;
            EXPECT_LT(IndexOf(panel, "Sheet"), IndexOf(panel, control)) << path << ": the sheet is drawn first";
        }
        panel->SetActive(false);
    }
    // The information text is still the one the session writes to.
    auto* session = DatabaseManager::instance.Get();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->information.Get(), driver.Find<gw::Text>("DatabaseManager/SessionCanvas/InfoPanel/Message/Text"));
}

// The server's message: a short one sits on a small sheet; a longer one
// makes the sheet taller, the close button still under it; one longer than
// the screen holds fills the screen and scrolls (its text taller than its view).
TEST(SessionObjects, TheMessageSheetGrowsWithItsTextThenScrolls) {
    gw::test::GameDriver driver;
    driver.Frames(2);
    auto* session = DatabaseManager::instance.Get();
    ASSERT_NE(session, nullptr);
    const std::string panel = "DatabaseManager/SessionCanvas/InfoPanel";
    std::string sentence = "Your request could not be completed because the server found a problem with it. ";
    const struct {
        int sentences;
        bool scrolls;
    } cases[] = {{1, false}, {6, false}, {60, true}};
    // A word or two stands in the middle of the box's least height.
    session->SetShowInformation("Not found");
    driver.Frames(1);
    const gw::Rect box = driver.Find<gw::RectTransform>(panel + "/Message")->screenRect();
    const gw::Rect word = driver.Find<gw::RectTransform>(panel + "/Message/Text")->screenRect();
    EXPECT_NEAR(word.center().y, box.center().y, 1);
    EXPECT_EQ(driver.Find<gw::Text>(panel + "/Message/Text")->alignment, gw::Text::Anchor::MiddleCenter);
    float last = 0;
    for (const auto& c : cases) {
        std::string message;
        for (int i = 0; i < c.sentences; ++i) message += sentence;
        session->SetShowInformation(message);
        driver.Frames(1);
        const gw::Rect sheet = driver.Find<gw::RectTransform>(panel + "/Sheet")->screenRect();
        const gw::Rect view = driver.Find<gw::RectTransform>(panel + "/Message")->screenRect();
        const gw::Rect text = driver.Find<gw::RectTransform>(panel + "/Message/Text")->screenRect();
        const gw::Rect close = driver.Find<gw::RectTransform>(panel + "/CloseButton")->screenRect();
        SCOPED_TRACE(c.sentences);
        EXPECT_GT(sheet.height, last) << "taller with a longer message";
        last = sheet.height;
        EXPECT_TRUE(Inside(view, sheet));
        EXPECT_TRUE(Inside(close, sheet));
        EXPECT_LT(close.yMax(), view.y) << "the button under the message";
        EXPECT_GE(sheet.y, 0);
        EXPECT_LE(sheet.yMax(), 1920) << "on the screen";
        EXPECT_EQ(text.height > view.height + 1, c.scrolls);
    }
}

}  // namespace
