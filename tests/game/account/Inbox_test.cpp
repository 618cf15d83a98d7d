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

struct Inbox : gw::test::AccountSession {
    std::string Record() const override {
        return R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":12.5,"currentBalance":100})";
    }
};

TEST_F(Inbox, AClaimShowsTheRiseSetsTheBalanceAndSoundsTheClaimTwice) {
    bed.server.Route("POST", "/inbox/claim-attachment-v5",
                     Data(R"({"currentBalanceGame":17.5,"title":"Referral Giveaway"})"));
    const size_t claims = bed.driver->audio().PlayCount("claim");
    session->ClaimInbox("m-1");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/claim-attachment-v5", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/inbox/claim-attachment-v5")[0].body, "messageUid=m-1");
    EXPECT_DOUBLE_EQ(session->balanceGwelUSDC, 17.5);
    EXPECT_EQ(TextOf(std::string(kHeader) + "gwelBox/gwelBalance"), "17.5");
    EXPECT_TRUE(Active(std::string(kHeader) + "gwelBox/addGwelAnim"));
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

TEST_F(Inbox, OpeningAMessageFetchesTheUnreadFlagNextWithoutItsOwnLoadingPanel) {
    bed.server.Route("GET", "/inbox/open",
                     Data(R"({"title":"Hi","createdAt":"2024-03-05T14:07:00","message":"Body","uid":"m 7",)"
                          R"("inboxMessageAttachment":{"isClaimable":true,"isClaimed":false}})"));
    const size_t before = bed.server.RequestCount();
    panel()->ReqOpenMessage("m 7");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/feature", 2));
    ASSERT_TRUE(RunUntilSettled());
    const auto requests = bed.server.Requests();
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests[before].target, "/inbox/open?messageUid=m%207");
    EXPECT_EQ(requests[before + 1].target, "/inbox/feature");
    // A failed opening fetches no flag.
    bed.server.Route("GET", "/inbox/open", FakeReply::Json(404, R"({"message":"Gone"})"));
    session->OpenMessage("m-8");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/open", 2));
    ASSERT_TRUE(RunUntilSettled());
    bed.driver->Advance(0.3);
    EXPECT_EQ(bed.RequestsTo("/inbox/feature").size(), 2u);
    EXPECT_EQ(Information(), "Gone");
}

TEST_F(Inbox, EveryInboxCallShowsTheCollidePanelOn440AndOpensAgainAfterA401) {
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
        HidePanels();
        bed.server.Route(c.method, c.path, FakeReply::Json(440, R"({"message":"Elsewhere"})"));
        c.call(*session);
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Shown("AccountCollidePanel"));
    }
    HidePanels();
    bed.server.Route("POST", "/auth/refresh",
                     FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-2"}})"));
    bed.server.Route("GET", "/inbox/feature", Data(R"({"haveUnreadInbox":true})"));
    bed.server.Route("GET", "/inbox/open", {FakeReply::Json(401, R"({"message":"Expired"})"), Data(R"({"title":"T"})")});
    const size_t flags = bed.RequestsTo("/inbox/feature").size();
    const size_t opens = bed.RequestsTo("/inbox/open").size();
    session->OpenMessage("m-2");
    ASSERT_TRUE(bed.RunUntilRequests("/inbox/feature", flags + 1));
    ASSERT_TRUE(RunUntilSettled());
    bed.driver->Advance(0.5);
    EXPECT_EQ(bed.RequestsTo("/inbox/open").size(), opens + 2);
    EXPECT_EQ(bed.RequestsTo("/inbox/open").back().Header("x-access-token"), "access-2");
    EXPECT_EQ(bed.RequestsTo("/inbox/feature").size(), flags + 1) << "once, after the repeat";
}

}  // namespace
