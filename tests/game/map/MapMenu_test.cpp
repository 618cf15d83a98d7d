// The map screen against the fake server: pins from the field list, buying
// and entering a field, the banners of a sign-in, the username prompt, the
// opening transition, and a guest's map that asks the server nothing.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "game/loader/LoadingScene.h"
#include "game/map/MapFields.h"
#include "game/map/UIMainManager.h"
#include "game/map/UIMiningSite.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/session/SignedInSession.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

// kMap ends in a slash and the panel paths below do not, so a child of a panel is joined with a
// leading "/".
constexpr const char* kMap = "Canvas/UIMainManager/";
constexpr const char* kBuy = "Canvas/UIMainManager/miningBuyPanel";
constexpr const char* kTravel = "Canvas/UIMainManager/miningTravelPanel";
constexpr const char* kBanner = "Canvas/UIMainManager/bannerPanel";
constexpr const char* kPrompt = "Canvas/UIMainManager/usernamePanel";
constexpr const char* kTutorial = "TutorialCanvas/TutorialPanel";

// Pin("3") gives "Canvas/UIMainManager/Map/MiningSite3".
std::string Pin(const std::string& env) { return std::string(kMap) + "Map/MiningSite" + env; }

const char* const kFieldList = R"([
    {"envCode":"1","uid":"north 1/a","price":0,"name":"Home Field","owned":true},
    {"envCode":2,"uid":"f-2","price":0.99,"name":"Cheap Mesa","owned":false},
    {"envCode":"2","uid":"f-2b","price":7,"name":"Second entry","owned":true},
    {"envCode":"3","uid":"f-3","price":1500.004,"name":"Flats","owned":false},
    {"envCode":"4","uid":"f-4","price":2500.75,"name":"Shelf","owned":false},
    {"envCode":"99","uid":"f-99","price":1,"name":"Nowhere","owned":false}])";

// Signs in a player with 3000 to spend and opens the map with kFieldList loaded. Derived fixtures
// change the name or the routes; a test body starts once the pins are filled.
struct MapMenu : gw::test::SignedInSession {
    virtual std::string Username() const { return "Pumper"; }
    // Username() is placed between quotes, so a fixture returning null as its name sends the text
    // "null", not a JSON null.
    std::string Record() const override {
        return R"({"gameId":"4711","uid":"uid-abc","username":")" + Username() +
               R"(","currentBalance":3000,"currentBalanceGame":1})";
    }
    // The map asks for both lists as it opens after sign-in, so the routes must be in place before
    // that.
    void BeforeSignIn() override {
        bed.server.Route("GET", "/fields/list", Data(kFieldList));
        // With no banners the panel stays closed. Tests about cards route a new list and call
        // GetListBanner themselves.
        bed.server.Route("GET", "//banners", Data("[]"));
    }
    void SetUp() override {
        SignedInSession::SetUp();
        // Waits for the request first: settling before it was sent could end with the pins still
        // unfilled.
        ASSERT_TRUE(bed.RunUntilRequests("/fields/list", 1));
        Settle();
    }

    // A timeout here fails the test but returns only from this helper. During SetUp that keeps the
    // test body from running; called from a body, the lines after the call still run.
    void Settle() { ASSERT_TRUE(RunUntilSettled(3)); }
};

TEST_F(MapMenu, TheFieldListFillsThePinsByTheirFirstEntryAndLeavesTheOthersAsLaidOut) {
    struct Case {
        const char* env;
        bool forSale;
        const char* name;
        const char* price;
    };
    // Pins 1 to 4 show the server's values: 1500.004 rounds to a whole number and is grouped as
    // "1,500", while 2500.75 keeps its decimals and gets no comma. Pins 5 and 6 show the layout's.
    const Case cases[] = {
        {"1", false, "Home Field", "0"},  {"2", true, "Cheap Mesa", "0.99"}, {"3", true, "Flats", "1,500"},
        {"4", true, "Shelf", "2500.75"}, {"5", true, "North Rig", "5,000"}, {"6", true, "Storm Reef", "12,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        EXPECT_EQ(Active(Pin(c.env) + "/sale"), c.forSale);
        EXPECT_EQ(TextOf(Pin(c.env) + "/nameText"), c.name);
        // An owned pin hides its sale part, so the "0" given for pin 1 is not compared.
        if (c.forSale) {
            EXPECT_EQ(TextOf(Pin(c.env) + "/sale/priceText"), c.price);
        }
    }
    // Env 2 is listed as f-2 and then f-2b. Buying sends this uid, so it has to come from the same
    // entry as the name and price shown.
    EXPECT_EQ(bed.driver->Find<UIMiningSite>(Pin("2"))->UID, "f-2");
}

TEST_F(MapMenu, APinOpensOnePanelAtATimeWithTheFieldsDetail) {
    // Sound counts run from the start of the session, so the tests compare against a count taken
    // just before the tap.
    const size_t clips = bed.driver->audio().PlayCount("map");
    Tap(Pin("4"));
    EXPECT_EQ(bed.driver->audio().PlayCount("map"), clips + 1);
    ASSERT_TRUE(Active(kBuy));
    EXPECT_FALSE(Active(kTravel));
    EXPECT_EQ(TextOf(std::string(kBuy) + "/nameMining"), "Shelf");
    EXPECT_EQ(TextOf(std::string(kBuy) + "/priceMining"), "2500.75");
    EXPECT_EQ(TextOf(std::string(kBuy) + "/regionDescText"),
              "Platforms over a warm shelf; the boats bring the crews.");
    auto* picture = bed.driver->Find<gw::Image>(std::string(kBuy) + "/regionImg");
    ASSERT_TRUE(picture->sprite());
    EXPECT_EQ(picture->sprite()->name(), "field-4");

    // The buy panel of pin 4 is still open here; tapping an owned pin has to close it.
    Tap(Pin("1"));
    EXPECT_TRUE(Active(kTravel));
    EXPECT_FALSE(Active(kBuy)) << "the travel panel replaces the buy panel";
    EXPECT_EQ(TextOf(std::string(kTravel) + "/nameMiningTravel"), "Home Field");
    // Closing plays the close clip, not the click.
    const size_t closes = bed.driver->audio().PlayCount("close");
    const size_t clicks = bed.driver->audio().PlayCount("ButtonMainGame");
    Tap(std::string(kTravel) + "/CloseMiningPanel");
    EXPECT_FALSE(Active(kTravel));
    Tap(Pin("4"));
    Tap(std::string(kBuy) + "/CloseMiningPanel");
    EXPECT_FALSE(Active(kBuy));
    // Two closes: one from the travel panel, one from the buy panel.
    EXPECT_EQ(bed.driver->audio().PlayCount("close"), closes + 2);
    EXPECT_EQ(bed.driver->audio().PlayCount("ButtonMainGame"), clicks);
}

TEST_F(MapMenu, BuyingPostsTheUidOnceTakesTheBalanceAndShowsTheFieldAsOwned) {
    // The reply carries both the field's new state and the balance: 3000 from the sign-in record
    // less the price of 1500 leaves 1500.
    bed.server.Route("POST", "/fields/v5/buy",
                     Data(R"({"envCode":"3","uid":"f-3","price":1500,"name":"Flats","owned":true,)"
                          R"("currentBalance":1500})"));
    Tap(Pin("3"));
    const std::string button = std::string(kBuy) + "/BuyMiningButton";
    // A second tap before the reply is in.
    ASSERT_EQ(gw::Ui::Click(bed.driver->Find(button)), gw::Ui::Result::Done);
    // Done means the button still accepted this tap, so the single post counted below is owed to
    // the purchase code ignoring a tap while one is pending, not to a disabled button.
    ASSERT_EQ(gw::Ui::Click(bed.driver->Find(button)), gw::Ui::Result::Done);
    ASSERT_TRUE(bed.RunUntilRequests("/fields/v5/buy", 1));
    Settle();
    EXPECT_EQ(session->balanceUSDC, 1500);
    EXPECT_FALSE(Active(Pin("3") + "/sale"));
    EXPECT_TRUE(Active(kBuy)) << "the open panel stays open";
    EXPECT_EQ(TextOf(button + "/Text"), "Owned");
    EXPECT_FALSE(bed.driver->Find<gw::Button>(button)->interactable);
    gw::Ui::Click(bed.driver->Find<gw::Button>(button));  // as a script's tap would, ignoring the state
    // Gives a wrongly sent second post time to reach the server, where the count below would catch
    // it.
    bed.driver->Advance(0.5);
    const auto posts = bed.RequestsTo("/fields/v5/buy");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "uid=f-3");

    // A refused purchase may be tried again.
    bed.server.Route("POST", "/fields/v5/buy", FakeReply::Json(400, R"({"message":"Not enough balance"})"));
    // Pin 4 costs 2500.75 and only 1500 is left, but the refusal comes from the server: the tap
    // still sends the post.
    Tap(Pin("4"));
    Tap(button);
    Settle();
    EXPECT_EQ(session->information->text(), "Not enough balance");
    Tap(button);
    // The count covers the whole test: one post for pin 3, then the refused one and its repeat for
    // pin 4.
    ASSERT_TRUE(bed.RunUntilRequests("/fields/v5/buy", 3));
}

TEST_F(MapMenu, APurchaseDroppedByAFailedTokenRefreshMayBeTriedAgain) {
    // Replies in a list are given out in order: the first post gets the 401 that starts a token
    // refresh, the second gets the 400.
    bed.server.Route("POST", "/fields/v5/buy",
                     {FakeReply::Json(401, R"({"message":"expired"})"),
                      FakeReply::Json(400, R"({"message":"Not enough balance"})")});
    bed.server.Route("POST", "/auth/refresh", FakeReply::Json(503, "{}"));
    Tap(Pin("3"));
    const std::string button = std::string(kBuy) + "/BuyMiningButton";
    Tap(button);
    Settle();
    bed.driver->Advance(0.5);
    ASSERT_TRUE(Shown("MaintenancePanel")) << "the refresh failed: the purchase is dropped, not repeated";
    ASSERT_EQ(bed.RequestsTo("/fields/v5/buy").size(), 1u);
    Tap(button);
    // A second post shows that the pending purchase was released along with the dropped request.
    // If it still counted as pending, this tap would be ignored like the double tap in the test
    // above.
    ASSERT_TRUE(bed.RunUntilRequests("/fields/v5/buy", 2));
}

// A pin the server has not listed keeps its layout values and has no uid:
// it offers neither buying nor entering, and nothing is sent for it.
void ExpectUnavailable(MapMenu& map, const std::string& env) {
    SCOPED_TRACE("pin " + env);
    map.Tap(Pin(env));
    ASSERT_TRUE(map.Active(kBuy));
    EXPECT_FALSE(map.Active(kTravel));
    const std::string button = std::string(kBuy) + "/BuyMiningButton";
    EXPECT_EQ(map.TextOf(button + "/Text"), "Not available yet");
    EXPECT_FALSE(map.bed.driver->Find<gw::Button>(button)->interactable);
    gw::Ui::Click(map.bed.driver->Find<gw::Button>(button));  // as a script's tap would, ignoring the state
    // Called directly because the travel panel, which holds the Enter button, is closed for this
    // pin. The selected pin has no uid, so the call must not start a load.
    UIMainManager::instance->EnterMiningButton();
    // Time for a request or the loading panel to appear if one had been started.
    map.bed.driver->Advance(0.5);
    EXPECT_FALSE(map.Shown("LoadingPanel"));
}

TEST_F(MapMenu, APinTheListLeavesOutSendsNothingAndIsNotAvailableYet) {
    // Counts requests of every kind, so a purchase, a field fetch or anything else sent for the
    // pin would show.
    const size_t requests = bed.server.RequestCount();
    ExpectUnavailable(*this, "5");
    EXPECT_EQ(bed.server.RequestCount(), requests);
    // Selecting a listed pin next checks that the label is set anew per pin and does not stay at
    // "Not available yet".
    Tap(Pin("4"));
    EXPECT_EQ(TextOf(std::string(kBuy) + "/BuyMiningButton/Text"), "Buy") << "a listed pin can be bought";
}

// Replaces the base routes instead of adding to them, so the banner route is repeated here. The
// field list fails with a 500, which leaves every pin without a uid.
struct UnlistedMapMenu : MapMenu {
    void BeforeSignIn() override {
        bed.server.Route("GET", "/fields/list", FakeReply::Json(500, R"({"message":"Try later"})"));
        bed.server.Route("GET", "//banners", Data("[]"));
    }
};

TEST_F(UnlistedMapMenu, WithoutTheFieldListNoPinBuysOrEntersAndNoneIsOwned) {
    const size_t requests = bed.server.RequestCount();
    for (const MapField& field : MapFields::All()) {
        // This includes pin 1, which kFieldList marks as owned: ownership comes only from the
        // server's list.
        EXPECT_TRUE(Active(Pin(field.env) + "/sale")) << "pin " << field.env << ": the layout owns nothing";
        ExpectUnavailable(*this, field.env);
    }
    EXPECT_EQ(bed.server.RequestCount(), requests);
}

TEST_F(MapMenu, EnteringFetchesTheRecordThenLoadsTheFieldAFailureKeepsTheOldRecord) {
    // The uid "north 1/a" is one path segment: the space becomes %20 and the slash %2F, as a plain
    // slash would split it in two. The first try fails and the second succeeds.
    bed.server.Route("GET", "/fields/north%201%2Fa",
                     {FakeReply::Json(500, R"({"message":"Field closed"})"),
                      Data(R"({"uid":"north 1/a","name":"Home Field","pump":[]})")});
    // Plays the record of a field entered earlier, so the test can tell a kept record from one
    // cleared by the failed fetch.
    session->regionData = gw::JsonNode::Parse(R"({"uid":"old"})").root;
    Tap(Pin("1"));
    const std::string enter = std::string(kTravel) + "/EnterMiningButton";
    Tap(enter);
    Settle();
    EXPECT_EQ(session->information->text(), "Field closed");
    EXPECT_EQ(session->regionData["uid"].AsString(), "old");
    // Long enough for a scene change to show if the failure had started one.
    bed.driver->Advance(2.5);
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");

    Tap(enter);
    ASSERT_TRUE(bed.driver->RunUntilScene("Mining 1", 5));
    EXPECT_EQ(session->regionData["name"].AsString(), "Home Field");
    const auto gets = bed.server.Requests();
    size_t enters = 0;
    // Adds 1 for each exact match of the escaped target; the failed try and the good one make two.
    for (const auto& r : gets) enters += r.target == "/fields/north%201%2Fa";
    EXPECT_EQ(enters, 2u);
}

TEST_F(MapMenu, BannersAreAskedOncePerSignInNotOnTheWayBackFromAField) {
    EXPECT_EQ(bed.RequestsTo("//banners").size(), 1u);
    EXPECT_FALSE(session->showBanner);
    EXPECT_FALSE(Active(kBanner)) << "an empty list shows no panel";
    session->transitionIn = true;
    LoadingScene::instance->LoadScene("MapMenu");
    // A second field list request proves that the map was opened again, so the unchanged banner
    // count below means something.
    ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.RequestsTo("/fields/list").size() == 2; }, 5));
    // Leaves time for a banner request that should not come.
    bed.driver->Advance(1);
    EXPECT_EQ(bed.RequestsTo("//banners").size(), 1u);
}

TEST_F(MapMenu, CardsRedirectAndThePanelHidesAfterTheLastOne) {
    // The recorder takes the place of the opener, so no browser starts. The services own it from
    // here on; the pointer is kept only to read the addresses.
    auto* opener = gw::AppServices::Get().SetUrlOpener(std::make_unique<gw::RecordingUrlOpener>());
    // One card for each kind of redirect: a web address, the "/close" command, and the text
    // "null", which counts as no redirect.
    bed.server.Route("GET", "//banners",
                     Data(R"([{"imgUrl":"","type":"web","redirect":"https://example.org/promo"},)"
                          R"({"imgUrl":"","type":"game","redirect":"/close"},)"
                          R"({"imgUrl":"","type":"game","redirect":"null"}])"));
    // The list asked for at sign-in was empty, so the new one is fetched by hand.
    session->GetListBanner();
    Settle();
    ASSERT_TRUE(Active(kBanner));
    const std::string content = std::string(kBanner) + "/contenBanner";
    ASSERT_EQ(bed.driver->Find(content)->childCount(), 3u);
    // Looks the card up on each call because the indexes shift: once the web card is gone, card(0)
    // is the "/close" card.
    auto card = [&](size_t i) { return bed.driver->Find(content)->GetChild(i); };
    EXPECT_FALSE(card(2)->Find("buttonRedirect")->GetComponent<gw::Button>()->interactable)
        << "a card without a redirect cannot be tapped";

    gw::Ui::Click(card(0)->Find("buttonRedirect"));
    bed.driver->Frames(1);
    EXPECT_EQ(opener->urls(), (std::vector<std::string>{"https://example.org/promo"}));
    ASSERT_EQ(bed.driver->Find(content)->childCount(), 2u) << "the web card is gone";

    gw::Ui::Click(card(0)->Find("buttonRedirect"));  // "/close"
    bed.driver->Frames(1);
    gw::Ui::Click(card(0)->Find("CloseButton"));  // the card without a redirect
    // A redirect removes its card within a frame, but CloseButton takes longer: the card is still
    // there after 0.25 s and gone by 0.35 s.
    bed.driver->Advance(0.25);
    EXPECT_EQ(bed.driver->Find(content)->childCount(), 1u);
    bed.driver->Advance(0.1);
    EXPECT_EQ(bed.driver->Find(content)->childCount(), 0u);
    EXPECT_TRUE(Active(kBanner));
    // The last card went at most 0.1 s ago, so the panel's 0.2 s wait was still running at the
    // check above; another 0.25 s takes it past the end.
    bed.driver->Advance(0.25);
    EXPECT_FALSE(Active(kBanner)) << "hidden 0.2 s after the last card";
}

// A list far longer than anyone would close makes at most 20 cards, says so
// in one log line, and only the first card is drawn or takes a tap; the
// next one shows when it goes.
TEST_F(MapMenu, TenThousandBannersMakeTwentyCardsOfWhichOnlyTheFirstIsDrawn) {
    std::string list = "[";
    for (int i = 0; i < 10000; ++i)
        list += std::string(i ? "," : "") + R"({"imgUrl":"","type":"game","redirect":"/close"})";
    bed.server.Route("GET", "//banners", Data(list + "]"));
    session->GetListBanner();
    Settle();
    auto* content = bed.driver->Find(std::string(kBanner) + "/contenBanner");
    ASSERT_EQ(content->childCount(), UIMainManager::kMaxBannerCards);
    size_t lines = 0;
    // Of 10000 banners 20 become cards, so 9980 are left out. Adding up the matches also catches a
    // line logged once per banner.
    for (const auto& entry : bed.log.Entries()) lines += entry.text.find("banners: 9980 left out") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    // Climbs from each drawn graphic to the direct child of the content it belongs to. Graphics
    // outside the banner end at null and are skipped, as are those with no visible alpha.
    const auto drawnCards = [&] {
        std::set<const gw::GameObject*> cards;
        for (const gw::UiDrawItem& item : gw::CollectUiDrawList(bed.driver->engine().world())) {
            const gw::GameObject* card = item.graphic->gameObject();
            while (card && card->parent() != content) card = card->parent();
            if (card && item.graphic->EffectiveAlpha() > 0) cards.insert(card);
        }
        return cards;
    };
    EXPECT_EQ(drawnCards(), std::set<const gw::GameObject*>{content->GetChild(0)});
    const auto redirect = [&](size_t i) { return content->GetChild(i)->Find("buttonRedirect")->GetComponent<gw::Button>(); };
    EXPECT_EQ(gw::Ui::Click(redirect(1)), gw::Ui::Result::NotInteractable) << "a card under the first takes no tap";

    // Kept as a pointer because this card moves to index 0 when the first one goes.
    gw::GameObject* second = content->GetChild(1);
    ASSERT_EQ(gw::Ui::Click(redirect(0)), gw::Ui::Result::Done);
    bed.driver->Frames(1);
    // One closed card leaves 19; the banners left out earlier do not move up to fill the place.
    ASSERT_EQ(content->childCount(), UIMainManager::kMaxBannerCards - 1);
    EXPECT_EQ(drawnCards(), std::set<const gw::GameObject*>{second});
}

// Two banners: one card at a time, the count under it, Next to the other
// card and round again; when one goes, the count and Next go with it.
TEST_F(MapMenu, TwoBannersShowOneCardAtATimeWithTheirCountAndAWayToTheNext) {
    bed.server.Route("GET", "//banners",
                     Data(R"([{"imgUrl":"","type":"game","redirect":"/close"},{"imgUrl":"","type":"game","redirect":"/close"}])"));
    session->GetListBanner();
    Settle();
    ASSERT_TRUE(Active(kBanner));
    auto* content = bed.driver->Find(std::string(kBanner) + "/contenBanner");
    ASSERT_EQ(content->childCount(), 2u);
    const std::string count = std::string(kBanner) + "/bannerCount", next = std::string(kBanner) + "/NextBanner";
    // A card that is not its turn stays a child with alpha 0, so the child count says nothing
    // about which one is visible.
    const auto shown = [&](size_t i) {
        return content->GetChild(i)->GetComponent<gw::CanvasGroup>()->alpha() > 0;
    };
    EXPECT_EQ(TextOf(count), "1 / 2");
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    // Starting from "1 / 2", the first tap shows the second card and the next tap wraps round to
    // the first.
    for (const auto& [text, first] : {std::pair{"2 / 2", false}, std::pair{"1 / 2", true}}) {
        Tap(next);
        EXPECT_EQ(TextOf(count), text);
        EXPECT_EQ(shown(0), first);
        EXPECT_EQ(shown(1), !first);
    }
    gw::Ui::Click(content->GetChild(0)->Find("CloseButton"));
    // Past the closing time of a card, which is over 0.25 s.
    bed.driver->Advance(0.35);
    ASSERT_EQ(content->childCount(), 1u);
    EXPECT_TRUE(shown(0)) << "the other card takes its place";
    EXPECT_FALSE(Active(count));
    EXPECT_FALSE(Active(next)) << "one card: no count, no Next";
    EXPECT_TRUE(Active(std::string(kBanner) + "/CloseAllBanner"));
}

// Makes a real PNG in memory: four channels, every byte 200, rows of w * 4 bytes. The writer hands
// over its output through the callback, which appends it to the string passed as context.
std::string PngOf(int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

TEST_F(MapMenu, ACardShowsItsDownloadedPictureAndKeepsTheTemplatesWhenTheDownloadFails) {
    // Json serves here only to give a status and a body; the body is the raw PNG.
    bed.server.Route("GET", "/img/a.png", FakeReply::Json(200, PngOf(8, 4)));
    bed.server.Route("GET", "/img/drop.png", FakeReply::Dropped());
    // The base address ends in a slash, so "img/a.png" is joined without one. No route exists for
    // missing.png, which makes it the 404.
    const std::string base = bed.server.BaseUrl();
    bed.server.Route("GET", "//banners",
                     Data(R"([{"imgUrl":")" + base + R"(img/a.png","type":"web","redirect":""},)" +
                          R"({"imgUrl":")" + base + R"(img/missing.png","type":"web","redirect":""},)" +
                          R"({"imgUrl":")" + base + R"(img/drop.png","type":"web","redirect":""}])"));
    const size_t errors = bed.driver->audio().PlayCount("error");
    session->GetListBanner();
    Settle();
    // Waits until the last picture has been asked for, then a few frames let the replies be
    // handled.
    ASSERT_TRUE(bed.RunUntilRequests("/img/drop.png", 1));
    bed.driver->Frames(3);
    auto* content = bed.driver->Find(std::string(kBanner) + "/contenBanner");
    ASSERT_EQ(content->childCount(), 3u);
    auto picture = [&](size_t i) { return content->GetChild(i)->Find("imageCard")->GetComponent<gw::Image>()->sprite(); };
    ASSERT_TRUE(picture(0));
    // 8 by 4 is the size PngOf was given, so the card shows the served picture.
    EXPECT_EQ(picture(0)->pixelSize(), glm::ivec2(8, 4));
    EXPECT_FALSE(picture(1)) << "a 404 keeps the template's picture";
    EXPECT_FALSE(picture(2));
    // Of the two failures only the dropped connection plays the clip; the 404 stays silent.
    EXPECT_EQ(bed.driver->audio().PlayCount("error"), errors + 1) << "only the connection error sounds";
}

TEST_F(MapMenu, AnEventCardOpensTheEventsListAndClosesEveryCardAndThenThePanel) {
    bed.server.Route("GET", "//banners",
                     Data(R"([{"imgUrl":"","type":"game","redirect":"/event"},)"
                          R"({"imgUrl":"","type":"web","redirect":"https://example.org/a"},)"
                          R"({"imgUrl":"","type":"web","redirect":"https://example.org/b"}])"));
    session->GetListBanner();
    Settle();
    const std::string content = std::string(kBanner) + "/contenBanner";
    // Must be routed before the tap, which opens the events list and asks for it at once.
    bed.server.Route("GET", "/points/events", Data("[]"));
    gw::Ui::Click(bed.driver->Find(content)->GetChild(0)->Find("buttonRedirect"));
    bed.driver->Frames(1);
    // All three cards go within one frame, the two untouched ones included, without the closing
    // time that CloseButton takes.
    EXPECT_EQ(bed.driver->Find(content)->childCount(), 0u);
    // Longer than the 0.2 s the panel stays after its last card.
    bed.driver->Advance(0.3);
    EXPECT_FALSE(Active(kBanner));
    // The account panel is open on its events list, which the server was asked for.
    EXPECT_TRUE(Active("Canvas/UIUserManager/accountPanel/Pages/eventsPage/listEventPanel"));
    EXPECT_EQ(bed.RequestsTo("/points/events").size(), 1u);
}

TEST_F(MapMenu, ComingBackFromAFieldPlaysTheTransitionOnce) {
    EXPECT_FALSE(Active(std::string(kMap) + "transitionOut")) << "no transition after sign-in";
    // Set by hand to act as the return from a field; the map reads it when it opens.
    session->transitionIn = true;
    const size_t clips = bed.driver->audio().PlayCount("transitionOut");
    LoadingScene::instance->LoadScene("MapMenu");
    ASSERT_TRUE(bed.driver->RunUntil([&] { return Active(std::string(kMap) + "transitionOut"); }, 4));
    EXPECT_EQ(bed.driver->audio().PlayCount("transitionOut"), clips + 1);
    bed.driver->Advance(0.9);
    EXPECT_FALSE(Active(std::string(kMap) + "transitionOut"));
    // The map clears the flag itself, otherwise each later opening would play the transition
    // again.
    EXPECT_FALSE(session->transitionIn);
}

// The server's text "null" counts as having no name, which is what opens the prompt.
struct NamelessMapMenu : MapMenu {
    std::string Username() const override { return "null"; }
};

TEST_F(NamelessMapMenu, ThePromptRefusesAnEmptyNameAndClosesOnSuccessThenTheTutorialShows) {
    ASSERT_TRUE(Active(kPrompt));
    EXPECT_FALSE(Active(kTutorial)) << "the tutorial waits for the name";
    const std::string save = std::string(kPrompt) + "/SaveUsernameAccount";
    Tap(save);
    EXPECT_EQ(session->information->text(), "Username cannot be empty !");
    // The empty name is refused on the client, before any request is made.
    EXPECT_TRUE(bed.RequestsTo("/users/update-username").empty());

    bed.server.Route("POST", "/users/update-username", Data("{}"));
    ASSERT_EQ(gw::Ui::Type(bed.driver->Find(std::string(kPrompt) + "/inputUsername"), "Rig Boss"),
              gw::Ui::Result::Done);
    Tap(save);
    Settle();
    // The reply is an empty object, so the session takes the name from what was typed.
    EXPECT_EQ(session->username, "Rig Boss");
    bed.driver->Advance(0.5);
    EXPECT_FALSE(Active(kPrompt));
    EXPECT_TRUE(Active(kTutorial));
}

TEST_F(NamelessMapMenu, AFinishedTutorialStaysHiddenAfterTheNameChange) {
    // Set after SetUp has already opened the map, so the value has to be read when the prompt
    // closes, not when the map opens.
    gw::PlayerPrefs::SetInt("TutorialMenuDisplay", 1);
    bed.server.Route("POST", "/users/update-username", Data("{}"));
    // Only a name of no characters is refused. A single space passes and is form-encoded as "+",
    // giving "username=+".
    gw::Ui::Type(bed.driver->Find(std::string(kPrompt) + "/inputUsername"), " ");
    Tap(std::string(kPrompt) + "/SaveUsernameAccount");
    Settle();
    EXPECT_EQ(bed.RequestsTo("/users/update-username")[0].body, "username=+") << "a blank name is sent";
    bed.driver->Advance(0.5);
    EXPECT_FALSE(Active(kPrompt));
    EXPECT_FALSE(Active(kTutorial));
}

TEST(MapMenuFormat, PricesShowGroupedWholeNumbersOrTwoDecimals) {
    // The choice is made after rounding to two decimals: 1500.004 becomes 1500.00 and shows as
    // "1,500", while 12.5 keeps its cents as "12.50". Only whole amounts are grouped, so 999999.5
    // shows as "999999.50" without a comma.
    const std::pair<float, const char*> cases[] = {
        {1500, "1,500"}, {1500.004f, "1,500"}, {12.5f, "12.50"}, {0.99f, "0.99"},
        {2500, "2,500"}, {2500.75f, "2500.75"}, {0, "0"},       {999999.5f, "999999.50"},
    };
    for (const auto& [price, text] : cases) EXPECT_EQ(UIMainManager::FormatBalance(price), text) << price;
}

// Uses the bare test bed instead of the fixture, so nobody signs in and no routes are set up.
TEST(GuestMap, TheGuestsMapAsksNothingAndItsButtonsStayLocal) {
    SessionTestBed bed;
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 8));
    bed.driver->Frames(2);
    // Layout values: every field for sale; the guest's buttons stay local.
    EXPECT_TRUE(bed.driver->IsActive(Pin("1") + "/sale"));
    // The layout's own price; the field list of the signed-in tests would have put 0.99 here.
    EXPECT_EQ(bed.driver->Find<gw::Text>(Pin("2") + "/sale/priceText")->text(), "250");
    gw::Ui::Click(bed.driver->Find(Pin("2")));
    bed.driver->Frames(1);
    // The results of these clicks are not checked: whether a button refuses or handles the tap
    // locally, what counts is that no request and no scene change follow.
    gw::Ui::Click(bed.driver->Find(std::string(kBuy) + "/BuyMiningButton"));
    gw::Ui::Click(bed.driver->Find(Pin("1")));
    bed.driver->Frames(1);
    gw::Ui::Click(bed.driver->Find(std::string(kTravel) + "/EnterMiningButton"));
    bed.driver->Advance(3);
    // Counted from the creation of the bed, so it also covers the scenes passed on the way to the
    // map.
    EXPECT_EQ(bed.server.RequestCount(), 0u);
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
    EXPECT_FALSE(bed.driver->IsActive(kBanner));
    EXPECT_FALSE(bed.driver->IsActive(kPrompt)) << "a guest has a name";
}

}  // namespace
