// A field drawn as the window draws it: pumps mining (with their timers),
// finished, and in need of maintenance and overhaul, each marker visible
// where a tap would land. The picture is kept in the test's temporary folder
// (GW_SHOT_DIR, when set, keeps it there instead).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/window/OffscreenFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/world/Camera.h"
#include "engine/world/ShapeRenderer.h"
#include "game/style/Artwork.h"
#include "game/style/Palette.h"
#include "tests/game/field/FieldTestScene.h"

namespace {

namespace fs = std::filesystem;
using gw::test::FieldTestScene;
using gw::test::Pump;

glm::vec4 Drawn(const gw::OffscreenFrame& frame, glm::vec2 screen) {
    // Pixels count rows from the top; screen points from the bottom.
    const auto p = frame.PixelAt(static_cast<int>(screen.x), frame.height() - 1 - static_cast<int>(screen.y));
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// The share of the pixels within `b` (screen points) drawn in `colour`.
float InColour(const gw::OffscreenFrame& frame, const gw::ShapeRenderer::ScreenBounds& b, glm::vec4 colour) {
    int inColour = 0, all = 0;
    for (int y = static_cast<int>(b.min.y); y < static_cast<int>(b.max.y); ++y)
        for (int x = static_cast<int>(b.min.x); x < static_cast<int>(b.max.x); ++x, ++all)
            if (glm::distance(glm::vec3(Drawn(frame, glm::vec2(x, y))), glm::vec3(colour)) < 0.1f) ++inColour;
    return all ? static_cast<float>(inColour) / static_cast<float>(all) : 0.0f;
}

TEST(FieldPicture, MiningFinishedAndBrokenPumpsShowTheirMarkers) {
    // Around the centre of the 5 x 5 field, where the camera starts.
    FieldTestScene f(Pump(12, "0", "mining", 4000, 7200) + "," + Pump(7, "4", "finished") + "," +
                     Pump(11, "8", "need_maintenance") + "," + Pump(13, "13", "need_overhaul") + "," +
                     Pump(17, "10", "mining", 95, 600) + "," + Pump(8, "14", "mining", 90061, 100000));
    f.driver.Frames(30);
    gw::OffscreenFrame frame;
    ASSERT_EQ(frame.error(), "");
    ASSERT_TRUE(frame.Draw(f.driver.engine()));
    auto* camera = gw::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A mining pump's timer panel stands on the pump, over its countdown
    // marker; the panel takes no touch, so a tap on it reaches the marker
    // (which hides the panel and shows the marker).
    const struct {
        const char* marker;
        gushwell::Artwork::Mark mark;
        bool underTimer = false;
    } markers[] = {{"Plot7/ClaimMoneyObj", gushwell::Artwork::Mark::Claim},
                   {"Plot11/MaintenanceObj", gushwell::Artwork::Mark::Maintenance},
                   {"Plot13/OverhaulObj", gushwell::Artwork::Mark::Overhaul},
                   {"Plot12/CountdownShowObj", gushwell::Artwork::Mark::Countdown, true}};
    for (const auto& m : markers) {
        SCOPED_TRACE(m.marker);
        auto* look = f.driver.Find<gw::ShapeRenderer>(m.marker);
        ASSERT_NE(look, nullptr);
        const glm::vec3 at = camera->WorldToScreenPoint(look->WorldCenter());
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, 1080);
        ASSERT_GT(at.y, 0);
        ASSERT_LT(at.y, 1920);
        if (m.underTimer) {
            auto* timer = f.driver.Find<gw::RectTransform>("Canvas/PumpTimers/Plot12/TimerPlayPanel");
            ASSERT_NE(timer, nullptr);
            const glm::vec3 anchor = camera->WorldToScreenPoint(look->transform().position());
            EXPECT_TRUE(timer->screenRect().Contains(glm::vec2(anchor)));
            EXPECT_EQ(gw::Ui::RaycastTop(glm::vec2(anchor)), nullptr) << "the timer panel lets the tap through";
            EXPECT_FALSE(look->enabled()) << "the clock shows only once the timer is folded away";
            continue;
        }
        // The icon is drawn over everything else, in its own colour.
        const auto b = look->BoundsOnScreen(*camera);
        EXPECT_GT(InColour(frame, b, gushwell::Artwork::MarkColor(m.mark)), 0.25f) << "the marker is on top";
        EXPECT_GE(b.Size().y, 72) << "readable";
    }
    const char* dir = std::getenv("GW_SHOT_DIR");
    const fs::path out = fs::path(dir ? dir : fs::temp_directory_path().string()) / "field-pumps.png";
    EXPECT_EQ(frame.WritePng(out.string()), "");
    EXPECT_TRUE(fs::exists(out));
}

TEST(FieldPicture, TheShopShowsItsOffersOverTheField) {
    // The guest's shop: the built-in list of fifteen offers.
    FieldTestScene f("", "3", true);
    f.ui()->ShowBuyMachinePanel(12);
    f.driver.Frames(2);
    gw::OffscreenFrame frame;
    ASSERT_TRUE(frame.Draw(f.driver.engine()));
    // The row of code 4 is drawn where a tap reaches it.
    auto* row = f.driver.Find<gw::RectTransform>("Canvas/BuyOilPanel/oilsBuy/oilsBuy4");
    ASSERT_NE(row, nullptr);
    const gw::Rect r = row->screenRect();
    EXPECT_EQ(gw::Ui::RaycastTop(r.center() + glm::vec2(0, r.height / 2 - 6))->gameObject()->name(), "oilsBuy4");
    const char* dir = std::getenv("GW_SHOT_DIR");
    EXPECT_EQ(frame.WritePng((fs::path(dir ? dir : fs::temp_directory_path().string()) / "field-shop.png").string()), "");
}

TEST(FieldPicture, TheConfirmationsShowTheirFeeAndButtons) {
    FieldTestScene f(Pump(12, "0", "need_maintenance"));
    f.ui()->ShowMaintenancePanel(12, nullptr, 3.4f);
    f.driver.Frames(2);
    gw::OffscreenFrame frame;
    ASSERT_TRUE(frame.Draw(f.driver.engine()));
    for (const char* control : {"Canvas/MaintenanceOilPanel/MaintenanceButton", "Canvas/MaintenanceOilPanel/CancelSound"}) {
        auto* rect = f.driver.Find<gw::RectTransform>(control);
        ASSERT_NE(rect, nullptr);
        auto* hit = gw::Ui::RaycastTop(rect->screenRect().center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(gw::Ui::ControlOf<gw::Button>(hit->gameObject()), rect->gameObject()->GetComponent<gw::Button>())
            << control << " is reached by a tap on it";
    }
    const char* dir = std::getenv("GW_SHOT_DIR");
    EXPECT_EQ(frame.WritePng((fs::path(dir ? dir : fs::temp_directory_path().string()) / "field-fee.png").string()), "");
    f.ui()->MaintenanceOilPanel->SetActive(false);
    f.ui()->confirmOilPanel->SetActive(true);
    f.driver.Frames(2);
    ASSERT_TRUE(frame.Draw(f.driver.engine()));
    EXPECT_EQ(frame.WritePng((fs::path(dir ? dir : fs::temp_directory_path().string()) / "field-confirm.png").string()), "");
}

// The field tutorial's shade dims the field; what a step explains is drawn
// as it is: a finished pump's marker through the shade's hole, the Map
// button's copy above the shade.
TEST(FieldPicture, TheTutorialDrawsWhatItExplainsAboveItsShade) {
    FieldTestScene f(Pump(12, "0", "finished"), "3", false, false);
    auto* next = f.driver.Find("TutorialCanvas/TutorialPanel/Bubble/NextGameButton");
    ASSERT_NE(next, nullptr);
    for (int step = 0; step < 2; ++step) gw::Ui::Click(next);  // to "Claim your oil"
    f.driver.Frames(30);  // the panel and the hand have faded and popped in
    gw::OffscreenFrame frame;
    ASSERT_TRUE(frame.Draw(f.driver.engine()));
    const char* dir = std::getenv("GW_SHOT_DIR");
    const fs::path folder = dir ? dir : fs::temp_directory_path().string();
    EXPECT_EQ(frame.WritePng((folder / "field-tutorial-claim.png").string()), "");
    auto* marker = f.driver.Find<gw::ShapeRenderer>("Plot12/ClaimMoneyObj");
    ASSERT_NE(marker, nullptr);
    EXPECT_GT(InColour(frame, marker->BoundsOnScreen(*gw::Camera::main()), gushwell::Artwork::MarkColor(gushwell::Artwork::Mark::Claim)), 0.25f)
        << "the marker is seen through the hole";
    // The ground away from the hole is dimmed.
    auto* top = f.driver.Find<gw::RectTransform>("TutorialCanvas/TutorialPanel/Shade/ShadeTop");
    ASSERT_NE(top, nullptr);
    const glm::vec2 away = top->screenRect().center();
    const glm::vec4 shaded = Drawn(frame, away);

    for (int step = 0; step < 2; ++step) gw::Ui::Click(next);  // to "Back to the map"
    f.driver.Frames(30);
    ASSERT_TRUE(frame.Draw(f.driver.engine()));
    EXPECT_EQ(frame.WritePng((folder / "field-tutorial-map.png").string()), "");
    auto* button = f.driver.Find<gw::RectTransform>("Canvas/TravelRegionButton");
    ASSERT_NE(button, nullptr);
    const glm::vec2 corner = button->screenRect().min() + glm::vec2(6, 6);
    EXPECT_NEAR(glm::distance(glm::vec3(Drawn(frame, corner)), glm::vec3(gushwell::Palette::ButtonQuiet)), 0.0f, 0.02f)
        << "the button's copy is drawn above the shade";
    EXPECT_LT(glm::length(glm::vec3(Drawn(frame, away))), glm::length(glm::vec3(shaded)) + 0.02f);
    EXPECT_LT(glm::length(glm::vec3(shaded)), glm::length(glm::vec3(gushwell::Palette::FieldLand)) - 0.1f) << "dimmed";
}

}  // namespace
