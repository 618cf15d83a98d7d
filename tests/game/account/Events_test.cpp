// The events and rewards pages against the fake server: the event list and
// an event's detail with the player's points, the rewards with the wallet
// dialog (refused empty, saved only when the server confirms), the
// redemption that fetches the rewards again and keeps the points without a
// number, and the redemption history.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/InputField.h"
#include "tests/game/account/AccountSession.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::Page;

namespace {

constexpr const char* kUi = "Canvas/UIUserManager/";
const char* const kWallet = "0x7d1E4b2A9c3F5e6D8a0B1c2D3e4F5a6B7c8D9e0F";

std::string Events(const std::string& list) { return Page("eventsPage/listEventPanel", list); }
std::string Detail(const std::string& control) { return Page("eventsPage/DetailEventPanel", control); }
std::string Rewards(const std::string& control) { return Page("rewardsPage/RewardPages/rewardListPage", control); }
// Finds the row by its template name, so it reaches the first reward row; the fixture lists a
// single reward.
std::string RewardRow(const std::string& control) { return Rewards("RedeemList/Content/RewardRow/" + control); }

// The uid holds a space, so requests for this reward must carry it as "r%201" in their path. The
// wallet is the text "null", not a JSON null, and canRedeem false puts the cover over the redeem
// button. A network of "BSC" is what the page writes as BEP20.
const char* const kReward = R"({"uid":"r 1","tickerUrl":"","ticker":"GWEL","canInputAddress":true,)"
                            R"("walletAddress":"null","canRedeem":false,"currentPoint":1250.5,"network":"BSC"})";

// Both lists are routed before sign-in, so a test can open either tab at once. A test that needs
// another answer calls Route again for the same method and path, which replaces the earlier one.
struct EventsPage : gw::test::AccountSession {
    void BeforeSignIn() override {
        // The two events differ where it matters: the second has a participantsMax of 0, for which
        // a card has no fraction to show.
        bed.server.Route("GET", "/points/events",
                         Data(R"([{"id":"ev-1","bannerUrl":"","name":"Cup","tickerUrl":"","descriptionShort":"Claim!",)"
                              R"("participants":412,"participantsMax":1000,"descriptionLong":"One point a claim."},)"
                              R"({"id":"ev-2","bannerUrl":"","name":"Sea week","tickerUrl":"","descriptionShort":"Sea",)"
                              R"("participants":8,"participantsMax":0,"descriptionLong":"Double."}])"));
        bed.server.Route("GET", "/points/redeem/accounts", Data(std::string("[") + kReward + "]"));
    }
    // The ASSERT leaves only this helper, not the calling test, so after a failure here the caller
    // goes on and reports failures of its own.
    void OpenWalletDialog() {
        Tap(RewardRow("WalletArea/InputWalletButton"));
        ASSERT_TRUE(Active(std::string(kUi) + "inputWalletReedemPanel"));
    }
    // The redeem cover of the first reward row.
    bool RedeemBlocked() const { return Set(RewardRow("RedeemArea/reedemDisable")); }
};

// Follows one page through list, detail, back, second detail and tab again, so later steps rely on
// the state the earlier ones left, above all the 12.5 points.
TEST_F(EventsPage, TheListOpensAnEventsDetailThatShowsThePointsOnceTheyArrive) {
    Open("ButtonEvents");
    EXPECT_EQ(bed.driver->Find(Events("EventList/Content"))->childCount(), 2u);
    EXPECT_FALSE(Set(Events("emptyEventImg")));
    // Routed before the tap, because opening the detail is what asks for this event's points.
    bed.server.Route("GET", "/points/ev-1", Data(R"({"currentPoint":12.5})"));
    Tap(Events("EventList/Content/EventCard"));
    // These checks come before the session settles: the swap of panels and the texts must come
    // from the record the list already holds, not from the reply about the points.
    EXPECT_FALSE(Active(Page("eventsPage", "listEventPanel")));
    EXPECT_TRUE(Active(Page("eventsPage", "DetailEventPanel")));
    EXPECT_EQ(TextOf(Detail("Name_text")), "Cup");
    EXPECT_EQ(TextOf(Detail("shortDesc_text")), "Claim!");
    EXPECT_EQ(TextOf(Detail("guide_text")), "One point a claim.");
    // The detail writes the participants alone, without the maximum that the card adds as
    // "412/1000".
    EXPECT_EQ(TextOf(Detail("participants_textBox/participants_text")), "412 PEOPLE");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/points/ev-1").size(), 1u);
    EXPECT_EQ(TextOf(Detail("reward_textBox/reward_text")), "12.5 POINT");
    // The second event shows the first one's points until its own arrive; none reads as 0.
    Tap(Detail("BackToEvents"));
    EXPECT_TRUE(Active(Page("eventsPage", "listEventPanel")));
    // The reply has no currentPoint at all, which must read as 0 and not leave the first event's
    // 12.5 standing.
    bed.server.Route("GET", "/points/ev-2", Data("{}"));
    // Cards share one name, so a path would find the first of them; the second has to be taken by
    // its index.
    gw::GameObject* second = bed.driver->Find(Events("EventList/Content"))->GetChild(1);
    // Clicked directly, and the text is read on the next line with no frame run by the test in
    // between. That is how the old points can be seen before the reply to this event replaces
    // them.
    ASSERT_EQ(gw::Ui::Click(second), gw::Ui::Result::Done);
    EXPECT_EQ(TextOf(Detail("reward_textBox/reward_text")), "12.5 POINT");
    // The request is awaited first, since the click was not followed by a frame; the settling then
    // covers its reply.
    ASSERT_TRUE(bed.RunUntilRequests("/points/ev-2", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(TextOf(Detail("reward_textBox/reward_text")), "0 POINT");
    // The tab always opens on the list; an empty list shows its marker.
    bed.server.Route("GET", "/points/events", Data("[]"));
    // The second event's detail is still open here, so this tap has to close it as well as fetch
    // the list.
    Tap(gw::test::kTabs + std::string("ButtonEvents"));
    ASSERT_TRUE(RunUntilSettled());
    // One more frame before the children are counted, so that the two old cards have left the
    // list.
    bed.driver->Frames(1);
    EXPECT_TRUE(Active(Page("eventsPage", "listEventPanel")));
    EXPECT_FALSE(Active(Page("eventsPage", "DetailEventPanel")));
    EXPECT_EQ(bed.driver->Find(Events("EventList/Content"))->childCount(), 0u);
    EXPECT_TRUE(Set(Events("emptyEventImg")));
}

// Sends the dialog four times in a row: empty, refused, saved, and saved after its row has gone.
// The row may change only on the server's confirmation, so its cover is checked after each answer
// that finds the row in place.
TEST_F(EventsPage, AWalletIsRefusedEmptyAndCountsAsSavedOnlyWhenTheServerConfirmsIt) {
    Open("ButtonGetRewardsEvents");
    const std::string dialog = std::string(kUi) + "inputWalletReedemPanel";
    EXPECT_TRUE(RedeemBlocked());
    OpenWalletDialog();
    EXPECT_EQ(TextOf(dialog + "/networkReedem_text"), "(BEP20)");
    // Empty: refused here, the dialog stays.
    Tap(dialog + "/InputWalletReedemButton");
    EXPECT_EQ(Information(), "wallet cannot be empty !");
    EXPECT_TRUE(Active(dialog));
    // The message alone would not prove a local refusal; that no request was sent does.
    EXPECT_TRUE(bed.RequestsTo("/points/r%201/wallet").empty());
    HidePanels();
    // Refused by the server: the dialog closed and the entry cleared at once, the row as it was.
    bed.server.Route("POST", "/points/r%201/wallet", FakeReply::Json(400, R"({"message":"Not a BEP20 address"})"));
    Type(dialog + "/walletReedem", "nope");
    Tap(dialog + "/InputWalletReedemButton");
    // Checked before the reply is awaited, so closing and clearing cannot depend on the answer.
    EXPECT_FALSE(Active(dialog));
    EXPECT_EQ(panel()->walletReedem->text(), "");
    ASSERT_TRUE(RunUntilSettled());
    // The wallet travels as a form field while the reward's uid is in the path.
    EXPECT_EQ(bed.RequestsTo("/points/r%201/wallet")[0].body, "walletAddress=nope");
    EXPECT_EQ(Information(), "Not a BEP20 address");
    EXPECT_TRUE(RedeemBlocked());
    HidePanels();
    // Saved: the message, redeeming open, the wallet fixed and shown cut.
    bed.server.Route("POST", "/points/r%201/wallet",
                     FakeReply::Json(200, R"({"status":"success","message":"Wallet saved","data":{}})"));
    // Sending closed the dialog even though the server refused, so it has to be opened again.
    OpenWalletDialog();
    Type(dialog + "/walletReedem", kWallet);
    Tap(dialog + "/InputWalletReedemButton");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Information(), "Wallet saved");
    EXPECT_FALSE(RedeemBlocked());
    EXPECT_TRUE(Set(RewardRow("WalletArea/inputWalletDisable")));
    // The 42 characters of kWallet are cut to the first 9, three dots and the last 5, giving 17 in
    // all.
    EXPECT_EQ(TextOf(RewardRow("walletAddress_text")), "0x7d1E4b2...D9e0F");
    // Saved for a row that is gone: the message alone.
    HidePanels();
    OpenWalletDialog();
    Type(dialog + "/walletReedem", kWallet);
    // Destroyed after the dialog was opened from it and before sending, so the confirmation
    // arrives with no row to update. The message must still be shown.
    gw::Destroy(bed.driver->Find(Rewards("RedeemList/Content/RewardRow")));
    Tap(dialog + "/InputWalletReedemButton");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Information(), "Wallet saved");
}

TEST_F(EventsPage, ARedemptionFetchesTheRewardsAgainAndOnlyANumberReplacesThePoints) {
    Open("ButtonGetRewardsEvents");
    // Starting values that differ from those in the table, so the first case proves a change and
    // not a value that was already there.
    session->pointEvent = 7;
    session->spritePoint = "icon-0";
    // The cases run in order on one session. The first sets 3.5 and "icon-1"; the others send no
    // point, a null point and a point whose number is a text, and each must keep both values.
    const struct {
        const char* data;
        double points;
        const char* icon;
    } cases[] = {
        {R"({"point":{"currentPoint":3.5,"tickerUrl":"icon-1"}})", 3.5, "icon-1"},
        {R"({})", 3.5, "icon-1"},
        {R"({"point":null})", 3.5, "icon-1"},
        {R"({"point":{"currentPoint":"lots"}})", 3.5, "icon-1"},
    };
    // Opening the tab has already fetched the rewards, so the count starts from there. It grows by
    // one for each redemption that succeeds.
    size_t lists = bed.RequestsTo("/points/redeem/accounts").size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        HidePanels();
        bed.server.Route("POST", "/points/r%201/redeem",
                         FakeReply::Json(200, std::string(R"({"status":"success","message":"Redeemed","data":)") + c.data + "}"));
        Tap(RewardRow("RedeemArea/ReedemButton"));
        ASSERT_TRUE(Active(std::string(kUi) + "confirmReedemPanel"));
        Tap(std::string(kUi) + "confirmReedemPanel/ReedemRewardsButton");
        EXPECT_FALSE(Active(std::string(kUi) + "confirmReedemPanel")) << "closed at once";
        // Waits for the list request itself, because it follows the redemption's reply. Raising
        // the count afterwards makes the next round wait for a further request, not find this one
        // again.
        ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.RequestsTo("/points/redeem/accounts").size() > lists; }));
        ++lists;
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(Information(), "Redeemed");
        EXPECT_EQ(session->pointEvent, c.points);
        EXPECT_EQ(session->spritePoint, c.icon);
    }
    // Refused: no list, no points.
    HidePanels();
    bed.server.Route("POST", "/points/r%201/redeem", FakeReply::Json(400, R"({"message":"Not enough points"})"));
    // Opens the dialog through the panel with the plain uid; the route for "r%201" is reached only
    // if the request escapes it.
    panel()->ConfirmReedemPanel("r 1");
    Tap(std::string(kUi) + "confirmReedemPanel/ReedemRewardsButton");
    ASSERT_TRUE(RunUntilSettled());
    // Two spare frames give a list request the chance to appear if the refusal wrongly started
    // one. The equality below also proves that each success above fetched the list exactly once.
    bed.driver->Frames(2);
    EXPECT_EQ(bed.RequestsTo("/points/redeem/accounts").size(), lists);
    EXPECT_EQ(Information(), "Not enough points");
}

// The second record's status is none of the known ones, so its row must be listed and still show
// no mark.
TEST_F(EventsPage, TheRedemptionHistoryShowsEachStatusAndAnEmptyOneItsMarker) {
    bed.server.Route("GET", "/points/redeem/history",
                     Data(R"([{"tickerUrl":"","eventName":"GWEL","amount":1250.5,"status":"pending"},)"
                          R"({"tickerUrl":"","eventName":"SOLX","amount":40,"status":"odd"}])"));
    Open("ButtonGetRewardsEvents");
    Tap(Page("rewardsPage", "RewardTabs/GetRedeemHistory"));
    ASSERT_TRUE(RunUntilSettled());
    const std::string history = Page("rewardsPage/RewardPages/redeemHistoryPage", "RedeemHistoryList/Content");
    auto* rows = bed.driver->Find(history);
    ASSERT_EQ(rows->childCount(), 2u);
    EXPECT_EQ(TextOf(history + "/RedeemHistoryRow/Token/points_text"), "1,250.5 POINT");
    // Both rows have the same name, so each is taken by its index before its marks are looked up.
    EXPECT_TRUE(rows->GetChild(0)->Find("pending")->activeSelf());
    EXPECT_FALSE(rows->GetChild(1)->Find("accepted")->activeSelf()) << "an unknown status shows no mark";
    bed.server.Route("GET", "/points/redeem/history", Data("[]"));
    Tap(Page("rewardsPage", "RewardTabs/GetRedeemHistory"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Set(Page("rewardsPage/RewardPages/redeemHistoryPage", "emptyRedeemHistoryImg")));
    // The rewards tab opens on the rewards again.
    Tap(gw::test::kTabs + std::string("ButtonGetRewardsEvents"));
    ASSERT_TRUE(RunUntilSettled());
    // The history page was the last one open, so this shows that the tab itself switches back.
    EXPECT_TRUE(Active(Page("rewardsPage/RewardPages", "rewardListPage")));
}

}  // namespace
