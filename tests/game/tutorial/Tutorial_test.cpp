// The two tutorials: the map's for a new player against the fake server,
// the field's in a field scene; their steps, Next and Skip with their clips
// and keys, and the copy of each explained control drawn above the shade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/root/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "engine/world/WorldTapSystem.h"
#include "game/foundation/TutorialKeys.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpotlight.h"
#include "tests/game/field/FieldTestScene.h"
#include "tests/game/session/SignedInSession.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::FieldTestScene;
using gw::test::Pump;

namespace {

constexpr const char* kCanvas = "TutorialCanvas";
constexpr const char* kPanel = "TutorialCanvas/TutorialPanel";
// Ends in a slash, unlike the two above, so that a button's name can be appended directly.
constexpr const char* kBubble = "TutorialCanvas/TutorialPanel/Bubble/";

// What a test reads of a tutorial on screen, whichever scene it is in.
struct TutorialView {
    // Only a reference, so the driver must outlive the view and stay the same object for the whole
    // test.
    const gw::TestDriver& driver;

    TutorialManager* tutorial() const { return TutorialManager::instance.Get(); }
    // The copies of controls: the canvas's live children besides the panel.
    std::vector<gw::GameObject*> Copies() const {
        std::vector<gw::GameObject*> copies;
        // No canvas gives an empty list. A copy that is switched off but still a child is not
        // counted either.
        if (auto* canvas = driver.Find(kCanvas))
            for (const auto& child : canvas->children())
                if (child->name() != "TutorialPanel" && child->activeSelf()) copies.push_back(child.get());
        return copies;
    }
    // Names every active step panel, joined with "+". If a step failed to hide the one before it,
    // the result would read like "MapFields+MapPrice" and match no single name. Without a tutorial
    // it is "(none)", and with no panel active it is empty.
    std::string Step() const {
        auto* t = tutorial();
        if (!t) return "(none)";
        std::string shown;
        for (const auto& panel : t->stepPanel)
            if (panel->activeSelf()) shown += (shown.empty() ? "" : "+") + panel->name();
        return shown;
    }
    bool HandShown() const { return driver.IsActive(std::string(kPanel) + "/Hand"); }
    // Back to front, where the first graphic of `object` is drawn.
    static size_t DrawnAt(const gw::GameObject* object) {
        // The list is collected anew on each call, so an index is comparable with another only
        // while the scene stands still between the two calls. Only graphics on the object itself
        // count, not those on its children. SIZE_MAX means that it draws nothing.
        const auto items = gw::CollectUiDrawList(gw::Engine::Current().world());
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].graphic->gameObject() == object) return i;
        return SIZE_MAX;
    }
    // The shade's pieces leave `point` (screen pixels) uncovered.
    bool InTheHole(glm::vec2 point) const {
        for (const char* piece : {"ShadeTop", "ShadeBottom", "ShadeLeft", "ShadeRight"}) {
            auto* rect = driver.Find<gw::RectTransform>(std::string(kPanel) + "/Shade/" + piece);
            // A piece that is not found counts as covering the point, so a shade without its four
            // pieces never passes for a hole.
            if (!rect || rect->screenRect().Contains(point)) return false;
        }
        return true;
    }
    // A copy: drawn above the whole shade and under the card and the hand;
    // no press reaches it and its controls run nothing.
    void ExpectLiftedCopy(gw::GameObject* copy, const gw::GameObject* original) const {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_NE(copy, nullptr);
        auto* canvas = copy->GetComponent<gw::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // The copy has a canvas of its own, and its order lifts it out of the panel's drawing
        // order. The indices below then check the effect: blocker and shade come before the copy,
        // the card after it.
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingOrder, TutorialManager::kCopySortingOrder);
        const size_t at = DrawnAt(copy);
        ASSERT_NE(at, SIZE_MAX) << "the copy is drawn";
        for (const char* part : {"Blocker", "Shade/ShadeTop", "Shade/ShadeBottom", "Shade/ShadeLeft", "Shade/ShadeRight"})
            EXPECT_LT(DrawnAt(driver.Find(std::string(kPanel) + "/" + part)), at) << part;
        EXPECT_GT(DrawnAt(driver.Find(std::string(kPanel) + "/Bubble")), at);
        // Copy and original hang under different parents, so they are compared by their rectangles
        // on the screen, to within half a pixel.
        const gw::Rect placed = copy->GetComponent<gw::RectTransform>()->screenRect();
        const gw::Rect there = original->GetComponent<gw::RectTransform>()->screenRect();
        EXPECT_NEAR(placed.x, there.x, 0.5f);
        EXPECT_NEAR(placed.y, there.y, 0.5f);
        EXPECT_NEAR(placed.width, there.width, 0.5f);
        EXPECT_NEAR(placed.height, there.height, 0.5f);
        EXPECT_TRUE(InTheHole(there.center()));
        // Drawing order and presses part ways here: the copy is drawn over the blocker, yet the
        // raycast at its centre finds the blocker. The click aimed straight at the copy checks
        // that its control is dead even when addressed directly.
        EXPECT_EQ(gw::Ui::RaycastTop(there.center())->gameObject()->name(), "Blocker");
        EXPECT_NE(gw::Ui::Click(copy), gw::Ui::Result::Done);
    }
};

// A signed-in player on the map with the tutorial due. The base's SetUp runs first, and the tests
// start from a settled map. Username is virtual so that a derived fixture can change just the name
// in the player's record.
struct MapTutorial : gw::test::SignedInSession {
    TutorialView view{*bed.driver};

    virtual std::string Username() const { return "Pumper"; }
    std::string Record() const override {
        // The name goes into the JSON as it is, without escaping, so it must not hold quotes or
        // backslashes.
        return R"({"gameId":"4711","uid":"uid-abc","username":")" + Username() + R"(","currentBalance":3000})";
    }
    void BeforeSignIn() override {
        // The two fields differ on purpose: the owned one shows no price tag, so the price step
        // has to pass over it and find the 250 of the second.
        bed.server.Route("GET", "/fields/list",
                         Data(R"([{"envCode":"1","uid":"f-1","price":0,"name":"Home","owned":true},)"
                              R"({"envCode":"2","uid":"f-2","price":250,"name":"Red Mesa","owned":false}])"));
        bed.server.Route("GET", "//banners", Data("[]"));
    }
    void SetUp() override {
        SignedInSession::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test reads a map whose
        // fields were never requested.
        ASSERT_TRUE(bed.RunUntilRequests("/fields/list", 1));
        ASSERT_TRUE(RunUntilSettled(3));
    }
    // Runs one frame after the press, so that the checks that follow see the new step and the
    // copies it leaves.
    void Tap(const std::string& button) {
        ASSERT_EQ(gw::Ui::Click(bed.driver->Find(kBubble + button)), gw::Ui::Result::Done) << button;
        bed.driver->Frames(1);
    }
    // The total for the whole session, which is why tests that count clicks take the number first
    // and compare against it.
    size_t Played(const char* clip) const { return bed.driver->audio().PlayCount(clip); }
};

TEST_F(MapTutorial, ANewPlayerWalksItWithNextOneCopyAtATimeAndDoesNotSeeItInTheNextMap) {
    ASSERT_TRUE(bed.driver->IsActive(kPanel));
    EXPECT_EQ(Played("alert"), 1u);
    EXPECT_EQ(view.Step(), "MapFields");
    // The first pin, drawn above the shade, the hand at it.
    auto copies = view.Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->name(), "MiningSite1");
    view.ExpectLiftedCopy(copies[0], bed.driver->Find("Canvas/UIMainManager/Map/MiningSite1"));
    EXPECT_TRUE(view.HandShown());
    EXPECT_EQ(bed.driver->Find<gw::Text>(std::string(kBubble) + "NextMenuButton/Text")->text(), "Next");

    // The owned first field has no price tag: the next step points at the first tag shown.
    const size_t clicks = Played("ButtonMainGame");
    Tap("NextMenuButton");
    EXPECT_EQ(view.Step(), "MapPrice");
    copies = view.Copies();
    ASSERT_EQ(copies.size(), 1u) << "the pin's copy went with its step";
    view.ExpectLiftedCopy(copies[0], bed.driver->Find("Canvas/UIMainManager/Map/MiningSite2/sale"));
    EXPECT_EQ(copies[0]->GetComponentInChildren<gw::Text>()->text(), "250");

    Tap("NextMenuButton");
    EXPECT_EQ(view.Step(), "MapAccount");
    copies = view.Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->name(), "AccountButton");
    view.ExpectLiftedCopy(copies[0], bed.driver->Find("Canvas/UIUserManager/Header/AccountButton"));
    EXPECT_EQ(bed.driver->Find<gw::Text>(std::string(kBubble) + "NextMenuButton/Text")->text(), "Done");

    Tap("NextMenuButton");
    // Three presses, three clicks: the last button says "Done" but sounds like the others.
    EXPECT_EQ(Played("ButtonMainGame"), clicks + 3);
    // Key, copies and hand are checked before time moves on, as they do not wait for the panel's
    // fade. Only the panel itself needs the 0.4 seconds that follow.
    EXPECT_EQ(gw::PlayerPrefs::GetInt(TutorialKeys::kMenu), 1);
    EXPECT_TRUE(view.Copies().empty());
    EXPECT_FALSE(view.HandShown());
    bed.driver->Advance(0.4);
    EXPECT_FALSE(bed.driver->IsActive(kPanel)) << "faded out";

    // The next map, as after a trip to a field.
    bed.driver->engine().scenes().LoadAsync("MapMenu", bed.driver->engine().timeState().frameCount);
    // Waits for the map first and then gives it another half second, so a tutorial that started a
    // little late would still be caught.
    ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.driver->Find("Canvas/UIMainManager/Map") != nullptr; }, 3));
    bed.driver->Advance(0.5);
    EXPECT_FALSE(bed.driver->IsActive(kPanel));
    EXPECT_EQ(Played("alert"), 1u) << "no tutorial, no alert";
}

TEST_F(MapTutorial, SkipPlaysTheClaimClipTakesTheCopyAndTheHandAndStoresTheKey) {
    const size_t clicks = Played("ButtonMainGame");
    Tap("SkipMenuButton");
    // The map's Skip plays the claim clip and no click. The field's Skip does the reverse, so the
    // two cannot share one sound.
    EXPECT_EQ(Played("claim"), 1u);
    EXPECT_EQ(Played("ButtonMainGame"), clicks);
    EXPECT_EQ(gw::PlayerPrefs::GetInt(TutorialKeys::kMenu), 1);
    EXPECT_TRUE(view.Copies().empty());
    EXPECT_FALSE(view.HandShown());
    bed.driver->Advance(0.4);
    EXPECT_FALSE(bed.driver->IsActive(kPanel));
}

TEST_F(MapTutorial, PickingOutTwiceWithoutAStepChangeLeavesOneCopy) {
    auto* t = view.tutorial();
    ASSERT_NE(t, nullptr);
    // Called directly, without Next, so no step change clears up between the two calls: the second
    // must remove the first one's copy itself. The argument counts from zero, so 2 picks
    // MiningSite3.
    t->ShowInteractPanel(1);
    t->ShowInteractPanel(2);
    bed.driver->Frames(1);
    const auto copies = view.Copies();
    ASSERT_EQ(copies.size(), 1u);
    // selectStep must refer to the copy that is left, not to the one replaced.
    EXPECT_EQ(copies[0], t->selectStep.Get());
    EXPECT_EQ(copies[0]->name(), "MiningSite3");
    t->CloseInteractPanel();
    bed.driver->Frames(1);
    EXPECT_TRUE(view.Copies().empty());
    EXPECT_FALSE(view.HandShown());
}

struct NamelessMapTutorial : MapTutorial {
    // The record then holds the text "null" in quotes, not a JSON null, and the map answers it by
    // opening the username panel.
    std::string Username() const override { return "null"; }
};

TEST_F(NamelessMapTutorial, StartsOnlyOnceTheNameIsSaved) {
    ASSERT_TRUE(bed.driver->IsActive("Canvas/UIMainManager/usernamePanel"));
    EXPECT_FALSE(bed.driver->IsActive(kPanel));
    // The tutorial is not merely hidden at this point: it has no instance yet.
    EXPECT_EQ(view.tutorial(), nullptr);
    EXPECT_EQ(Played("alert"), 0u) << "the alert waits for the tutorial";

    bed.server.Route("POST", "/users/update-username", Data("{}"));
    gw::Ui::Type(bed.driver->Find("Canvas/UIMainManager/usernamePanel/inputUsername"), "Rig Boss");
    gw::Ui::Click(bed.driver->Find("Canvas/UIMainManager/usernamePanel/SaveUsernameAccount"));
    // The save has to be answered before the tutorial may start; the half second after it leaves
    // time for the panel to appear.
    ASSERT_TRUE(RunUntilSettled(3));
    bed.driver->Advance(0.5);
    EXPECT_TRUE(bed.driver->IsActive(kPanel));
    EXPECT_EQ(view.Step(), "MapFields");
    EXPECT_EQ(view.Copies().size(), 1u);
    EXPECT_EQ(Played("alert"), 1u);
}

// A field with a free plot 0, a finished pump on 1, one mining on 2 (its
// cycle ends in 10 s) and one due for maintenance on 3, seen for the first time.
struct FieldTutorial : ::testing::Test {
    // Each plot serves one step: Plot0 the free plot, Plot1 the claim, Plot2 the countdown and
    // Plot3 the fees. Changing a pump's state here takes the target away from its step.
    FieldTestScene f{Pump(1, "0", "finished") + "," + Pump(2, "1", "mining", 10, 3600) + "," +
                         Pump(3, "2", "need_maintenance"),
                     "3", false, false};
    TutorialView view{f.driver};

    void Tap(const std::string& button) {
        ASSERT_EQ(gw::Ui::Click(f.driver.Find(kBubble + button)), gw::Ui::Result::Done) << button;
        f.driver.Frames(1);
    }
    // A world target in the shade's hole, the hand shown, no copy.
    void ExpectHoleOver(const std::string& path) {
        SCOPED_TRACE(path);
        auto* target = f.driver.Find(path);
        ASSERT_TRUE(target && target->activeInHierarchy());
        // A world object has no rectangle on the canvas, so its place on the screen is worked out.
        // There may be no result, hence the check before it is used.
        const auto rect = TutorialSpotlight::ScreenRectOf(*target);
        ASSERT_TRUE(rect);
        EXPECT_TRUE(view.InTheHole(rect->center()));
        EXPECT_TRUE(view.HandShown());
        EXPECT_TRUE(view.Copies().empty()) << "a world object is seen through the hole";
    }
};

// Walks all five steps in order. Targets in the world are seen through the hole, while the
// countdown and the map button belong to the canvas and are copied above the shade.
TEST_F(FieldTutorial, EachStepPointsAtItsControlAndNextAfterTheLastStoresTheKey) {
    ASSERT_TRUE(f.driver.IsActive(kPanel));
    EXPECT_EQ(f.Played("alert"), 1u);
    EXPECT_EQ(view.Step(), "FreePlot");
    ExpectHoleOver("Plot0/buyMiningOil");
    // The shade takes the taps meant for the field.
    EXPECT_TRUE(f.game()->IsPointerOverUI());

    Tap("NextGameButton");
    EXPECT_EQ(view.Step(), "Pumping");
    auto copies = view.Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->name(), "TimerPlayPanel");
    const std::string countdown = "Canvas/PumpTimers/Plot2/TimerPlayPanel";
    view.ExpectLiftedCopy(copies[0], f.driver.Find(countdown));
    // The copied countdown goes on counting with the original under the shade.
    f.driver.Advance(2.0);
    // The original's text is read after the two seconds, so the copy has to have followed it and
    // not kept the text it was made with.
    const std::string counting = f.driver.Find<gw::Text>(countdown + "/timeCountdown")->text();
    EXPECT_EQ(copies[0]->GetComponentInChildren<gw::Text>()->text(), counting);
    // When the cycle ends the timer goes, and its copy with it.
    f.driver.Advance(9.0);
    // 2 and 9 seconds make 11, past the 10 the cycle had left. The copy is switched off but still
    // exists, as the pointer taken earlier is read once more.
    EXPECT_FALSE(f.driver.IsActive(countdown));
    EXPECT_FALSE(copies[0]->activeSelf());

    // Next still works from a step whose target has gone.
    Tap("NextGameButton");
    EXPECT_EQ(view.Step(), "Claim");
    ExpectHoleOver("Plot1/ClaimMoneyObj");
    Tap("NextGameButton");
    EXPECT_EQ(view.Step(), "Fees");
    ExpectHoleOver("Plot3/MaintenanceObj");
    Tap("NextGameButton");
    EXPECT_EQ(view.Step(), "BackToMap");
    copies = view.Copies();
    ASSERT_EQ(copies.size(), 1u);
    view.ExpectLiftedCopy(copies[0], f.driver.Find("Canvas/TravelRegionButton"));

    // Taken just before the last press, so the difference is that press alone.
    const size_t clicks = f.Played("ButtonMainGame");
    Tap("NextGameButton");
    EXPECT_EQ(f.Played("ButtonMainGame"), clicks + 1);
    EXPECT_EQ(gw::PlayerPrefs::GetInt(TutorialKeys::kGame), 1);
    EXPECT_EQ(gw::PlayerPrefs::GetInt(TutorialKeys::kMenu), 0) << "the map's key is the map's";
    EXPECT_TRUE(view.Copies().empty());
    f.driver.Advance(0.4);
    EXPECT_FALSE(f.driver.IsActive(kPanel));
    // With the panel gone, taps reach the field again.
    EXPECT_FALSE(f.game()->IsPointerOverUI());
}

TEST_F(FieldTutorial, SkipPlaysTheClickAndStoresTheFieldsKey) {
    Tap("SkipGameButton");
    EXPECT_EQ(f.Played("claim"), 0u);
    // Exact counts will do here, as no button was pressed in this scene before Skip.
    EXPECT_EQ(f.Played("ButtonMainGame"), 1u);
    EXPECT_EQ(gw::PlayerPrefs::GetInt(TutorialKeys::kGame), 1);
    EXPECT_FALSE(view.HandShown());
    f.driver.Advance(0.4);
    EXPECT_FALSE(f.driver.IsActive(kPanel));
}

TEST(FieldTutorialStart, ShowsOnceTheFieldIsInViewAndOnlyWhileItsKeyIs0) {
    FieldTestScene f;  // seen: no tutorial
    TutorialView view{f.driver};
    EXPECT_FALSE(f.driver.IsActive(kPanel));
    EXPECT_EQ(f.Played("alert"), 0u);

    // A missing key reads as 0, so deleting it makes the player new again. The scene is then
    // loaded afresh, as the tutorial starts with a field's opening.
    gw::PlayerPrefs::DeleteKey(TutorialKeys::kGame);
    f.driver.engine().scenes().LoadAsync("Mining 3", f.driver.engine().timeState().frameCount);
    f.driver.Frames(2);
    // After two frames the panel exists but is inactive, which tells waiting for the transition
    // from not being there at all.
    ASSERT_NE(f.driver.Find(kPanel), nullptr);
    EXPECT_FALSE(f.driver.IsActive(kPanel)) << "the opening transition covers the field";
    f.driver.Advance(1.0);
    ASSERT_TRUE(f.driver.IsActive(kPanel));
    EXPECT_EQ(f.Played("alert"), 1u);
    // A field of free plots only: the steps about pumps point at nothing.
    for (const char* step : {"FreePlot", "Pumping", "Claim", "Fees"}) {
        SCOPED_TRACE(step);
        // A step without a target is still shown and still left by Next; it is not skipped. Only
        // the hand is missing, since there is nothing to point at. FreePlot has no copy either,
        // because its target is in the world.
        EXPECT_EQ(view.Step(), step);
        EXPECT_EQ(view.HandShown(), std::string(step) == "FreePlot");
        EXPECT_TRUE(view.Copies().empty());
        gw::Ui::Click(f.driver.Find(std::string(kBubble) + "NextGameButton"));
        f.driver.Frames(1);
    }
}

}  // namespace
