// The account panel's lists against the fake server: each reply rebuilds
// its list (old rows gone, the page bar from meta, the empty marker, one row
// an element), and the page bar asks for its list's pages with its own size.
#include <gtest/gtest.h>

#include <string>

#include "engine/blueprint/Blueprint.h"
#include "engine/ui/Ui.h"
#include "game/account/AccountRows.h"
#include "tests/game/account/AccountSession.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::Page;

namespace {

// Builds the reply body by joining raw JSON text, so rows must be finished objects with commas
// between them and no brackets. An empty meta leaves the key out altogether instead of sending an
// empty object.
FakeReply PageOf(const std::string& rows, const std::string& meta) {
    return FakeReply::Json(200, R"({"status":"success","data":[)" + rows + "]" + (meta.empty() ? "" : ",\"meta\":" + meta) +
                                    "}");
}

// Row i has the amount 10 + i and the id tx-i, so an id on screen tells which element a row came
// from. The comma goes before each row but the first; a count of 0 gives an empty string.
std::string Deposits(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string(i ? "," : "") + R"({"amount":)" + std::to_string(10 + i) +
                R"(,"createdAt":"2024-03-05T15:07:00","txId":"tx-)" + std::to_string(i) + R"("})";
    return rows;
}

struct Lists : gw::test::AccountSession {
    gw::GameObject* Rows(const std::string& list) const { return bed.driver->Find(Page(list, "Content")); }
    // Counts only the rows not marked destroyed, since a replaced row can still be among the
    // children until a later frame.
    size_t Live(const std::string& list) const {
        size_t n = 0;
        for (const auto& row : Rows(list)->children()) n += !row->IsDestroyed();
        return n;
    }
};

// Three replies reach the same list in turn: a full page, an empty page, and rows without meta.
// The request counts therefore add up through the whole test.
TEST_F(Lists, EachReplyRebuildsItsListAndThePageBarAsksForItsPages) {
    const std::string list = "depositHistoryPage/DepositHistoryList";
    const std::string bar = Page("depositHistoryPage", "paginationListDeposit/pageButtonPanel/");
    // Routed before the page opens, because opening it sends the first request by itself.
    bed.server.Route("GET", "/deposit/", PageOf(Deposits(6), R"({"page":1,"totalPage":3})"));
    Open("DepositHistoryButton");
    EXPECT_EQ(bed.RequestsTo("/deposit/")[0].target, "/deposit/?page=1&limit=6");
    EXPECT_EQ(Live(list), 6u);
    EXPECT_EQ(TextOf(Page(list, "Content/DepositHistoryRow/id")), "tx-0");
    EXPECT_FALSE(Set(Page("depositHistoryPage", "noMessageDeposit")));
    // The buttons count from b0, so three pages light b0 to b2 and leave b3 off.
    EXPECT_TRUE(Active(bar + "b2"));
    EXPECT_FALSE(Active(bar + "b3")) << "three pages";

    // Next: page 2, which is empty.
    bed.server.Route("GET", "/deposit/", PageOf("", R"({"page":2,"totalPage":3})"));
    Tap(bar + "NextPage");
    // The count is the total for this path: the opening request and the one from the tap.
    ASSERT_TRUE(bed.RunUntilRequests("/deposit/", 2));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/deposit/")[1].target, "/deposit/?page=2&limit=6");
    // childCount, unlike Live, also counts destroyed rows, so a frame must pass before it can read
    // 0.
    bed.driver->Frames(1);
    EXPECT_EQ(Rows(list)->childCount(), 0u) << "the old rows are gone";
    EXPECT_TRUE(Active(Page("depositHistoryPage", "noMessageDeposit")));
    EXPECT_EQ(panel()->paginationListDeposit->pageNow, 2);

    // A reply without meta: the rows, and no page bar.
    bed.server.Route("GET", "/deposit/", PageOf(Deposits(2), ""));
    Tap(bar + "b0");
    ASSERT_TRUE(bed.RunUntilRequests("/deposit/", 3));
    ASSERT_TRUE(RunUntilSettled());
    // b0 carries page 1 here, so the bar goes back from page 2 while keeping the limit of 6.
    EXPECT_EQ(bed.RequestsTo("/deposit/")[2].target, "/deposit/?page=1&limit=6");
    EXPECT_EQ(Live(list), 2u);
    EXPECT_FALSE(Active(bar));
    // A page bar without pages asks for nothing.
    const size_t asked = bed.RequestsTo("/deposit/").size();
    // Page 0 is tried both ways: through the bar, whose last page is now 0, and straight through
    // the panel's own call.
    panel()->paginationListDeposit->LastPage();
    panel()->SelectPagePagination(0, PaginationFor::Deposit_History);
    // A request sent by mistake needs frames to show up; without them the count would match too
    // early.
    bed.driver->Frames(2);
    EXPECT_EQ(bed.RequestsTo("/deposit/").size(), asked);
}

// Calls the panel directly for page 2 without opening the pages. No replies are routed here, as
// only the target of each request is compared.
TEST_F(Lists, EveryPagedListAsksWithItsOwnSize) {
    const struct {
        PaginationFor list;
        const char* path;
        // Compared character by character, order of the parameters included. The referral list
        // puts limit first and sends an encoded space before its number: page=%202 is a space and
        // a 2, not 202.
        const char* target;
    } cases[] = {
        {PaginationFor::Payout_History, "/cashouts/history/", "/cashouts/history/?page=2&limit=6"},
        {PaginationFor::Deposit_History, "/deposit/", "/deposit/?page=2&limit=6"},
        {PaginationFor::Inbox, "/inbox/", "/inbox/?page=2&limit=5"},
        {PaginationFor::Referral_History, "/referral/reffered-user", "/referral/reffered-user?limit=8&page=%202"},
        {PaginationFor::Convert_History, "/swap/history", "/swap/history?page=2&limit=5&sort=createdAt&order=DESC"},
        {PaginationFor::ConvertDepo_History, "/swap/deposit-history", "/swap/deposit-history?page=2&limit=6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Must be read before the call, so that RunUntilNext returns the request this case causes
        // and not an earlier one.
        const size_t before = bed.server.RequestCount();
        panel()->SelectPagePagination(2, c.list);
        const auto request = RunUntilNext(before);
        EXPECT_EQ(request.target, c.target);
        ASSERT_TRUE(RunUntilSettled());
        HidePanels();
    }
}

// The referral list numbers its rows per page; its page comes with the
// referral page, so the test gives the list its container.
TEST_F(Lists, ReferredPlayersAreNumberedFrom01OnEachPage) {
    // A bare element under the canvas is enough: the rows are built as its children. The panel
    // must hold it before the first reply arrives.
    auto* container = gw::Blueprint::Build(gw::Node::Element("referrals", gw::UiRect{}), bed.driver->Find("Canvas"));
    panel()->contenListReferral = container;
    std::string rows;
    // Twelve rows take the numbers past 9, so both the padded 01 and the unpadded 12 are seen.
    for (int i = 0; i < 12; ++i)
        rows += std::string(i ? "," : "") + R"({"gameId":"g)" + std::to_string(i) + R"(","username":"P)" +
                std::to_string(i) + R"(","referrerRewardRecord":{"total":1.5}})";
    bed.server.Route("GET", "/referral/reffered-user", PageOf(rows, R"({"page":1,"totalPage":2})"));
    session->GetListReferral(1, 12);
    ASSERT_TRUE(RunUntilSettled());
    ASSERT_EQ(container->childCount(), 12u);
    EXPECT_EQ(container->GetChild(0)->Find("numb")->GetComponent<gw::Text>()->text(), "01");
    EXPECT_EQ(container->GetChild(11)->Find("numb")->GetComponent<gw::Text>()->text(), "12");
    EXPECT_EQ(container->GetChild(11)->Find("amount")->GetComponent<gw::Text>()->text(), "1.5");
    // One row with neither game id nor reward record. Its number must start again at 01 instead of
    // going on to 13.
    bed.server.Route("GET", "/referral/reffered-user", PageOf(R"({"username":"Q"})", R"({"page":2,"totalPage":2})"));
    session->GetListReferral(2, 12);
    ASSERT_TRUE(RunUntilSettled());
    // Lets the twelve destroyed rows leave the container before the children are counted.
    bed.driver->Frames(1);
    ASSERT_EQ(container->childCount(), 1u);
    EXPECT_EQ(container->GetChild(0)->Find("numb")->GetComponent<gw::Text>()->text(), "01");
    EXPECT_EQ(container->GetChild(0)->Find("amount")->GetComponent<gw::Text>()->text(), "0") << "no reward record";
}

}  // namespace

namespace {

// A reply that reaches a page shown this very frame keeps its page bar: the
// bar's first frame, which follows, hides it only when nothing set it up.
TEST_F(Lists, AReplyBeforeTheBarsFirstFrameKeepsTheBar) {
    // Switched on directly, with no frame run before the reply below is handed over. Opening the
    // page by taps would let the bar have its first frame too early for this case.
    bed.driver->Find(std::string(gw::test::kAccountPanel))->SetActive(true);
    bed.driver->Find(gw::test::kPages + std::string("payoutHistoryPage"))->SetActive(true);
    // The rows are empty on purpose: the bar goes by the four pages in meta, not by the number of
    // rows.
    panel()->SetPayoutHistory(gw::JsonNode::Parse("[]").root,
                              gw::JsonNode::Parse(R"({"page":1,"totalPage":4})").root);
    bed.driver->Frames(2);
    EXPECT_TRUE(Active(Page("payoutHistoryPage", "paginationListPayout/pageButtonPanel")));
}

}  // namespace
