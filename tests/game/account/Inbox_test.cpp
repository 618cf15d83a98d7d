// The inbox requests against the fake server and what reaches the panel:
// the claim's "+" amount and balance, the opened message followed by a fresh
// unread flag, and the statuses every inbox call handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/account/AccountSession.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::kHeader;

namespace {

// The record gives the two balances different values, 12.5 for the game and 100 for the other. The
// rises in the claim tests are counted from the 12.5.
struct Inbox : gw::test::AccountSession {
    std::string Record() const override {
        return R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":12.5,"currentBalance":100})";
    }
};

// Calls the session directly, without the message panel, to check what a claim's reply does to the
// balance, the header and the sound.
TEST_F(Inbox, AClaimShowsTheRiseSetsTheBalanceAndSoundsTheClaimTwice) {
    bed.server.Route("POST", "/inbox/claim-attachment-v5",
                     Data(R"({"currentBalanceGame":17.5,"title":"Referral Giveaway"})"));
    // Sounds are counted from here, so plays before the claim do not matter.
    const size_t claims = bed.driver->audio().PlayCount("claim");
    session->ClaimInbox("m-1");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/claim-attachment-v5", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/inbox/claim-attachment-v5")[0].body, "messageUid=m-1");
    EXPECT_DOUBLE_EQ(session->balanceGwelUSDC, 17.5);
    EXPECT_EQ(TextOf(std::string(kHeader) + "gwelBox/gwelBalance"), "17.5");
    EXPECT_TRUE(Active(std::string(kHeader) + "gwelBox/addGwelAnim"));
    // The server sends the new balance, not the gain: 17.5 less the 12.5 of the record gives "+5".
    EXPECT_EQ(TextOf(std::string(kHeader) + "gwelBox/addGwelAnim/addGwelText"), "+5");
    EXPECT_EQ(bed.driver->audio().PlayCount("claim"), claims + 2);
    // Refused: the balance stays.
    bed.server.Route("POST", "/inbox/claim-attachment-v5", FakeReply::Json(400, R"({"message":"Claimed already"})"));
    session->ClaimInbox("m-1");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/claim-attachment-v5", 2));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Information(), "Claimed already");
    EXPECT_DOUBLE_EQ(session->balanceGwelUSDC, 17.5);
}

// Checks the order of the two requests as well as their number: the flag is asked for after the
// message, so that it can reflect the message just opened.
TEST_F(Inbox, OpeningAMessageFetchesTheUnreadFlagNextWithoutItsOwnLoadingPanel) {
    bed.server.Route("GET", "/inbox/open",
                     Data(R"({"title":"Hi","createdAt":"2024-03-05T14:07:00","message":"Body","uid":"m 7",)"
                          R"("inboxMessageAttachment":{"isClaimable":true,"isClaimed":false}})"));
    // Counts requests of every path, so that any extra one made by the opening would show below.
    const size_t before = bed.server.RequestCount();
    panel()->ReqOpenMessage("m 7");
    // The number is a total for the session: one flag request had gone out before the message was
    // opened, and the second is the one that follows it.
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/feature", 2));
    ASSERT_TRUE(RunUntilSettled());
    const auto requests = bed.server.Requests();
    // Exactly two new requests, which also places them at the indexes before and before + 1.
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests[before].target, "/inbox/open?messageUid=m%207");
    EXPECT_EQ(requests[before + 1].target, "/inbox/feature");
    // A failed opening fetches no flag.
    bed.server.Route("GET", "/inbox/open", FakeReply::Json(404, R"({"message":"Gone"})"));
    session->OpenMessage("m-8");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/open", 2));
    ASSERT_TRUE(RunUntilSettled());
    // Lets 0.3 seconds pass, so that a flag request wrongly started by the failure would have time
    // to be sent. The total must stay at 2.
    bed.driver->Advance(0.3);
    EXPECT_EQ(bed.RequestsTo("/inbox/feature").size(), 2u);
    EXPECT_EQ(Information(), "Gone");
}

// Two parts on one session: a table that answers each inbox call with 440, then a 401 on the
// opening that has to be refreshed and repeated. The second part must replace the routes the table
// left behind.
TEST_F(Inbox, EveryInboxCallShowsTheCollidePanelOn440AndOpensAgainAfterA401) {
    // Each entry pairs a call with the route it uses, so a new inbox call is covered by adding a
    // line with its method and path.
    const struct {
        const char* name;
        std::function<void(DatabaseManager&)> call;
        const char* method;
        const char* path;
    } cases[] = {
        {"unread flag", [](DatabaseManager& d) { d.GetUnreadCountMessage(); }, "GET", "/inbox/feature"},
        {"page", [](DatabaseManager& d) { d.GetListMessage(1, 10); }, "GET", "/inbox/"},
        {"open", [](DatabaseManager& d) { d.OpenMessage("m-1"); }, "GET", "/inbox/open"},
        {"claim", [](DatabaseManager& d) { d.ClaimInbox("m-1"); }, "POST", "/inbox/claim-attachment-v5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden before each case, so that each call has to raise the collide panel itself.
        HidePanels();
        bed.server.Route(c.method, c.path, FakeReply::Json(440, R"({"message":"Elsewhere"})"));
        c.call(*session);
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Shown("AccountCollidePanel"));
    }
    HidePanels();
    bed.server.Route("POST", "/auth/refresh",
                     FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-2"}})"));
    // The table left this path and the opening answering 440, so both need new replies before the
    // 401 can be tried.
    bed.server.Route("GET", "/inbox/feature", Data(R"({"haveUnreadInbox":true})"));
    // The replies are used in order: the first opening gets the 401 and the repeat gets the
    // message.
    bed.server.Route("GET", "/inbox/open", {FakeReply::Json(401, R"({"message":"Expired"})"), Data(R"({"title":"T"})")});
    // Both paths were already requested above, so the checks below count from these values.
    const size_t flags = bed.RequestsTo("/inbox/feature").size();
    const size_t opens = bed.RequestsTo("/inbox/open").size();
    session->OpenMessage("m-2");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/feature", flags + 1));
    ASSERT_TRUE(RunUntilSettled());
    // Half a second more, so that a second flag request would be seen if the refused attempt had
    // started one too.
    bed.driver->Advance(0.5);
    // Two openings for one call: the one answered with 401 and its repeat, which must carry the
    // refreshed token.
    EXPECT_EQ(bed.RequestsTo("/inbox/open").size(), opens + 2);
    EXPECT_EQ(bed.RequestsTo("/inbox/open").back().Header("x-access-token"), "access-2");
    EXPECT_EQ(bed.RequestsTo("/inbox/feature").size(), flags + 1) << "once, after the repeat";
}

}  // namespace

namespace {

using gw::test::Page;

// Builds the rows without the brackets around them, with a comma before each but the first.
// Messages(2) gives the uids m-0 and m-1 with the titles T0 and T1, both unread; a count of 0
// gives an empty text.
std::string Messages(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string(i ? "," : "") + R"({"uid":"m-)" + std::to_string(i) + R"(","title":"T)" + std::to_string(i) +
                R"(","message":"Hello","createdAt":"2024-03-05T14:07:00","isRead":false})";
    return rows;
}

// The uid is m-0 whichever message is asked for, so that is the uid a later claim must send.
FakeReply Opened(bool claimable, bool claimed) {
    return Data(std::string(R"({"title":"Gift","createdAt":"2024-03-05T14:07:00","message":"For you","uid":"m-0",)") +
                R"("inboxMessageAttachment":{"isClaimable":)" + (claimable ? "true" : "false") + R"(,"isClaimed":)" +
                (claimed ? "true" : "false") + "}}");
}

// Goes from the list to an opened message and on to the claim. The claims at the end use what the
// last opening left in the message panel, so the order of the parts matters.
TEST_F(Inbox, ThePageListsMessagesOpensOneAndClaimsItsAttachmentWithThePopUpOfItsTitle) {
    const std::string ui = "Canvas/UIUserManager/";
    bed.server.Route("GET", "/inbox/", FakeReply::Json(200, R"({"data":[)" + Messages(5) + R"(],"meta":{"page":1,"totalPage":2}})"));
    Open("GetInboxMailButton");
    // The page asks for five messages at a time, which the five rows of the reply fill exactly.
    EXPECT_EQ(bed.RequestsTo("/inbox/")[0].target, "/inbox/?page=1&limit=5");
    EXPECT_EQ(bed.driver->Find(Page("inboxPage", "MessageList/Content"))->childCount(), 5u);
    EXPECT_EQ(TextOf(Page("inboxPage", "MessageList/Content/MessageRow/dateMsg")), "March 5, 2024");

    // Opened: its date with the time, the claim; claimable and claimed shows both; neither without an attachment.
    const struct {
        // The claimable and unclaimed case comes last on purpose for what follows: it leaves the
        // claim button shown and m-0 as the message to claim.
        bool claimable, claimed;
    } cases[] = {{false, false}, {true, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimable) + std::to_string(c.claimed));
        bed.server.Route("GET", "/inbox/open", Opened(c.claimable, c.claimed));
        Tap(Page("inboxPage", "MessageList/Content/MessageRow"));
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Active(ui + "messagePanel"));
        // The pattern has twelve hours and no AM or PM, so 14:07 is written 02:07.
        EXPECT_EQ(TextOf(ui + "messagePanel/dateMsg"), "March 5, 2024 02:07");
        // The two flags act independently: claimable alone decides the button and claimed alone
        // decides the mark.
        EXPECT_EQ(Active(ui + "messagePanel/ClaimArea/ClaimInboxButton"), c.claimable);
        EXPECT_EQ(Active(ui + "messagePanel/ClaimArea/messageClaimed"), c.claimed);
        Tap(ui + "messagePanel/CloseMessagePanel");
    }
    // The claim sends the last claimable message's uid; "Referral Giveaway" has its own pop-up, any other title the usual one.
    const struct {
        const char* title;
        // The title is compared with its case: the same words in small letters get the usual
        // pop-up.
        const char* popUp;
    } claims[] = {{"Referral Giveaway", "successClaimInboxGiveaway"}, {"referral giveaway", "successClaimInbox"}};
    // Follows the balance on the session, which starts at the record's 12.5. Each reply is 5
    // higher than the last, 17.5 and then 22.5, so both pop-ups show "+5"; a fixed reply would
    // make the second rise 0.
    double balance = 12.5;
    for (const auto& c : claims) {
        SCOPED_TRACE(c.title);
        balance += 5;
        bed.server.Route("POST", "/inbox/claim-attachment-v5",
                         Data(R"({"currentBalanceGame":)" + std::to_string(balance) + R"(,"title":")" + c.title + R"("})"));
        const size_t before = bed.RequestsTo("/inbox/claim-attachment-v5").size();
        // The loop above closed the panel, so it is shown again directly. No message is opened
        // here, and the uid sent is the one remembered from before.
        bed.driver->Find(ui + "messagePanel")->SetActive(true);
        Tap(ui + "messagePanel/ClaimArea/ClaimInboxButton");
        ASSERT_TRUE(bed.RunUntilRequests("/inbox/claim-attachment-v5", before + 1));
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(bed.RequestsTo("/inbox/claim-attachment-v5").back().body, "messageUid=m-0");
        EXPECT_TRUE(Active(ui + c.popUp));
        // The text object is named after its pop-up with "Text" added, so one path serves both
        // cases.
        EXPECT_EQ(TextOf(ui + c.popUp + "/" + c.popUp + "Text"), "+5");
        // Hidden again, so that the next title has to show its own pop-up.
        bed.driver->Find(ui + c.popUp)->SetActive(false);
    }
}

TEST_F(Inbox, TheBadgeOnTheInboxTabFollowsTheUnreadCheck) {
    const std::string badge = gw::test::kTabs + std::string("GetInboxMailButton/notifMessage");
    EXPECT_FALSE(Set(badge));
    bed.server.Route("GET", "/inbox/feature", Data(R"({"haveUnreadInbox":true})"));
    // An empty list with no page data around it, which must bring up the marker for no messages.
    bed.server.Route("GET", "/inbox/", Data("[]"));
    Open("GetInboxMailButton");
    EXPECT_TRUE(Set(Page("inboxPage", "noInboxImg")));
    // Pressing the page's own button repeats the unread check; the same button is used below to
    // show that the badge also goes off.
    Tap(Page("inboxPage", "GetInboxNotifButton"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Set(badge));
    bed.server.Route("GET", "/inbox/feature", Data(R"({"haveUnreadInbox":false})"));
    Tap(Page("inboxPage", "GetInboxNotifButton"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_FALSE(Set(badge));
}

// The invitation address comes from the environment, so it has to be in the options before the
// session is constructed; setting it inside a test would be too late for the constructor.
struct Referrals : gw::test::AccountSession {
    static gw::test::SessionTestBedOptions WithInvitation() {
        auto options = Options();
        // The address ends with a slash, and the link adds "invitation?ref=" straight after it.
        options.extraEnv = "INVITATION_URL=https://www.example.invalid/";
        return options;
    }
    Referrals() : AccountSession(WithInvitation()) {}
};

// The first page is full with 8 rows and the second has 2, so both the row count and the numbering
// show that the page was replaced and not added to.
TEST_F(Referrals, TheListNumbersEachPageFrom01) {
    std::string rows;
    for (int i = 0; i < 8; ++i)
        rows += std::string(i ? "," : "") + R"({"gameId":"g","username":"P)" + std::to_string(i) +
                R"(","referrerRewardRecord":{"total":2}})";
    bed.server.Route("GET", "/referral/reffered-user",
                     FakeReply::Json(200, R"({"data":[)" + rows + R"(],"meta":{"page":1,"totalPage":2}})"));
    Open("ButtonHistoryReferral");
    // The page number is sent with a blank before it, which appears escaped as "%20": page 1 is
    // "%201", not 201.
    EXPECT_EQ(bed.RequestsTo("/referral/reffered-user")[0].target, "/referral/reffered-user?limit=8&page=%201");
    EXPECT_EQ(TextOf(Page("referralPage", "referralCode")), "REF9");
    // These records lack the gameId and the reward record, yet each must still get its row.
    bed.server.Route("GET", "/referral/reffered-user",
                     FakeReply::Json(200, R"({"data":[{"username":"Q1"},{"username":"Q2"}],"meta":{"page":2,"totalPage":2}})"));
    Tap(Page("referralPage", "paginationListReferral/pageButtonPanel/NextPage"));
    ASSERT_TRUE(RunUntilSettled());
    // A further frame before counting, so that the 8 rows of the first page have left the list.
    bed.driver->Frames(1);
    EXPECT_EQ(bed.RequestsTo("/referral/reffered-user")[1].target, "/referral/reffered-user?limit=8&page=%202");
    auto* content = bed.driver->Find(Page("referralPage", "ReferralList/Content"));
    ASSERT_EQ(content->childCount(), 2u);
    // The numbers count places on the page, not in the whole list: the first row here is "01", not
    // "09".
    EXPECT_EQ(content->GetChild(0)->Find("numb")->GetComponent<gw::Text>()->text(), "01");
    EXPECT_EQ(content->GetChild(1)->Find("numb")->GetComponent<gw::Text>()->text(), "02");
}

TEST_F(Referrals, TheShareOffersTheInvitationAndASecondOneWaitsUntilTheGameIsInFrontAgain) {
    Open("ButtonHistoryReferral");
    const std::string share = Page("referralPage", "ShareTextButton");
    // Clicks are counted apart from shares, because a tap during a running share still clicks but
    // sends nothing.
    const size_t clicks = bed.driver->audio().PlayCount("ButtonMainGame");
    Tap(share);
    ASSERT_EQ(bed.shares->requests().size(), 1u);
    const gw::ShareRequest& sent = bed.shares->requests()[0];
    EXPECT_EQ(sent.action, "android.intent.action.SEND");
    EXPECT_EQ(sent.type, "text/plain");
    EXPECT_EQ(sent.subject, "Gushwell!");
    EXPECT_EQ(sent.chooserTitle, "Share game");
    // The code appears twice: as text to be read and as the ref of the link.
    EXPECT_EQ(sent.text,
              "Use my code and get 5 USDC for Free!! \nLet's play now and snag more rewards!!\n"
              "Referral Code : REF9\nRegister Now https://www.example.invalid/invitation?ref=REF9");
    // The sheet has the focus: a tap only clicks; back in front, the next tap shares again.
    bed.driver->engine().SetFocus(false);
    bed.driver->Frames(1);
    Tap(share);
    EXPECT_EQ(bed.shares->requests().size(), 1u);
    // Two clicks for one share: the tap was received, and only the second share was held back.
    EXPECT_EQ(bed.driver->audio().PlayCount("ButtonMainGame"), clicks + 2);
    bed.driver->engine().SetFocus(true);
    bed.driver->Frames(1);
    // This flag is what holds back a second share. It has to be cleared on the return of the
    // focus, or the next tap would only click.
    EXPECT_FALSE(panel()->isProcessing);
    Tap(share);
    EXPECT_EQ(bed.shares->requests().size(), 2u);
    // Without any focus change the share ends after its frame.
    bed.driver->Frames(2);
    // The focus is never taken away this time, so the flag cannot wait for its return and has to
    // clear by itself within these frames.
    EXPECT_FALSE(panel()->isProcessing);
    // A code with a blank shows the difference between the two places: it is written as it is in
    // the text and escaped as "A%20B" in the link.
    EXPECT_EQ(UIUserManager::ShareText("A B", "https://x.invalid/"),
              "Use my code and get 5 USDC for Free!! \nLet's play now and snag more rewards!!\n"
              "Referral Code : A B\nRegister Now https://x.invalid/invitation?ref=A%20B");
}

}  // namespace
