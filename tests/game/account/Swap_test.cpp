// The swap page against the fake server: the opening chain of three
// requests under one loading panel, the page's texts and its price line, a
// broken chain, the network of both drop-downs, MAX, the swap, the
// swap-deposit check and both histories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/Dropdown.h"
#include "tests/game/account/AccountSession.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::kHeader;
using gw::test::Page;

namespace {

// Three different addresses, so the one on screen tells which entry of the wallet list was picked.
const char* const kBsc = "0xB5c2Bsc00000000000000000000000000000Fe02";
const char* const kArb = "0xA4b1Arb00000000000000000000000000000Fe01";
const char* const kSol = "7Yq1SoLAddr0000000000000000000000000000AbCdE";

// The swap and the deposit page use the same names for some controls, SetNetworkConvertButton
// among them, so the prefix decides which of the two drop-downs a test moves.
std::string Convert(const std::string& control) { return Page("swapPage/SwapPages/convertPage", control); }
std::string Deposit(const std::string& control) { return Page("swapPage/SwapPages/depositSwapPage", control); }

// std::to_string writes six decimals, just enough to keep 12.345678 whole; 10 is sent as
// 10.000000, the same number in JSON.
FakeReply Balance(double swapBalance) {
    return Data(R"({"swapBalance":)" + std::to_string(swapBalance) + R"(,"wallet":[{"walletAddress":")" + kBsc +
                R"(","network":"BSC"},{"walletAddress":")" + kArb + R"(","network":"ARB"},{"walletAddress":")" +
                kSol + R"(","network":"SOL"}]})");
}

struct SwapPage : gw::test::AccountSession {
    std::string Record() const override {
        return R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":1234.5,"currentBalance":100})";
    }
    // Gives all three requests of the chain an answer, so a test has to route again only what it
    // changes. The fee list has a second value to show that only the first is used, and the two
    // price pairs are each other's inverse: 1 / 250 = 0.004.
    void BeforeSignIn() override {
        bed.server.Route("GET", "/swap/balance", Balance(12.345678));
        bed.server.Route("GET", "/swap/fees", Data(R"([{"value":2},{"value":9}])"));
        bed.server.Route("GET", "/swap/price",
                         Data(R"({"price":{"pair1":{"usdc":1,"gwel":250},"pair2":{"gwel":1,"usdc":0.004}}})"));
    }
    // The swap traffic, one path a line.
    std::string Sent() const {
        // Keeps the order in which the requests arrived, so one comparison covers their order,
        // their targets and any repeat.
        std::string sent;
        for (const auto& r : bed.server.Requests())
            if (r.target.rfind("/swap", 0) == 0) sent += r.method + " " + r.target + "\n";
        return sent;
    }
    std::string Price() const { return TextOf(Convert("price1")) + " = " + TextOf(Convert("price2")); }
};

TEST_F(SwapPage, OpeningRunsTheThreeRequestsUnderOneLoadingPanelAndShowsTheirValues) {
    // Tapped step by step, so that the loop below can watch the loading panel while the chain
    // runs.
    Tap(std::string(kHeader) + "AccountButton");
    Tap(gw::test::kTabs + std::string("ButtonOpenConvert"));
    // Up from the first link until the last one has ended.
    bool downMidway = false;
    ASSERT_TRUE(bed.driver->RunUntil([&] {
        // Once the price has been asked for, the last link is on its way, and from then on a
        // closed loading panel means the end. Closed any earlier, it is a gap between two links.
        const bool priced = !bed.RequestsTo("/swap/price").empty();
        if (!priced && !LoadingUp()) downMidway = true;
        return priced && !LoadingUp();
    }));
    EXPECT_FALSE(downMidway);
    EXPECT_EQ(Sent(), "GET /swap/balance?ticker=USDC\nGET /swap/fees\nGET /swap/price\n");
    EXPECT_TRUE(Active(Convert("SetNetworkConvertButton"))) << "the page opens on its swap";
    // Rounded to two decimals for display; the caption checked further down keeps all six.
    EXPECT_EQ(TextOf(Convert("balanceUSDT")), "12.35 USDT");
    EXPECT_EQ(TextOf(Convert("feeSwap")), "2%") << "the first fee";
    EXPECT_EQ(TextOf(Convert("balanceGwel")), "1,234.5 GWEL");
    EXPECT_EQ(TextOf(Convert("calculationBalance")), "0");
    EXPECT_EQ(TextOf(Convert("returnBalanceLine/returnBalance")), "0");
    // Nothing can be swapped until MAX has been tapped.
    EXPECT_TRUE(Set(Convert("ConvertArea/convertSwapDisable")));
    EXPECT_EQ(TextOf(Deposit("balanceUSDTDepoLabelLine/balanceUSDTDepoLabel")), "12.35");
    EXPECT_EQ(panel()->balanceUSDTDepo->captionValue(), "12.345678") << "unrounded";
    // BSC is the network the page opens on, so its address is picked from the three.
    EXPECT_EQ(TextOf(Deposit("walletUSDTDepo")), kBsc);
    // The short form keeps the first six characters and the last five.
    EXPECT_EQ(TextOf(Deposit("walletUSDTDepoTrunc")), "0xB5c2...0Fe02");
    // The price line turns at each tap.
    EXPECT_EQ(Price(), "1 USDC = 250 GWEL");
    // The line has two states, one for each price pair, so a second tap brings back the first.
    Tap(Convert("SwapPriceButton"));
    EXPECT_EQ(Price(), "1 GWEL = 0.004 USDC");
    Tap(Convert("SwapPriceButton"));
    EXPECT_EQ(Price(), "1 USDC = 250 GWEL");
}

// The page is drawn only when the whole chain has succeeded, but the balance is stored as soon as
// its own link succeeds. A chain that breaks in between leaves the two apart.
TEST_F(SwapPage, ABrokenLinkEndsTheChainAndLeavesThePageAsItWas) {
    Open("ButtonOpenConvert");
    // The fee fails: no price is asked, nothing is redrawn, the balance stays stored.
    bed.server.Route("GET", "/swap/balance", Balance(20));
    // The balance routed just above is 20 and not the 12.35 on screen, which lets the checks tell
    // a stored balance from a drawn one.
    bed.server.Route("GET", "/swap/fees", FakeReply::Json(400, R"({"message":"Fees are being updated"})"));
    panel()->ButtonOpenConvert();
    // The first request for the fees was made by the opening, the second by this chain.
    ASSERT_TRUE(bed.RunUntilRequests("/swap/fees", 2));
    ASSERT_TRUE(RunUntilSettled());
    // Time for a price request to show up if the chain wrongly went on.
    bed.driver->Frames(3);
    // The one request is the opening's.
    EXPECT_EQ(bed.RequestsTo("/swap/price").size(), 1u);
    EXPECT_EQ(Information(), "Fees are being updated");
    EXPECT_EQ(TextOf(Convert("balanceUSDT")), "12.35 USDT");
    // Taken from the first link, although the page still shows the old value.
    EXPECT_EQ(session->balanceusdt, 20);
    // A 401 on the fee repeats the fee alone, and the chain goes on.
    HidePanels();
    bed.server.Route("POST", "/auth/refresh",
                     FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-2"}})"));
    // The first answer makes the session refresh its token; the repeat gets an empty list, which
    // counts as a fee of 0.
    bed.server.Route("GET", "/swap/fees", {FakeReply::Json(401, R"({"message":"Expired"})"), Data(R"([])")});
    panel()->ButtonOpenConvert();
    ASSERT_TRUE(bed.RunUntilRequests("/swap/price", 2));
    ASSERT_TRUE(RunUntilSettled());
    // One for each of the three chains so far: a repeat after the 401 must not start again from
    // the balance.
    EXPECT_EQ(bed.RequestsTo("/swap/balance").size(), 3u);
    // One from the opening, one from the broken chain, and two from this chain, the refused one
    // and its repeat.
    EXPECT_EQ(bed.RequestsTo("/swap/fees").size(), 4u);
    EXPECT_EQ(TextOf(Convert("feeSwap")), "0%") << "an empty fee list";
    // The 20 stored by the broken chain's first link is drawn only now, at the end of a complete
    // chain.
    EXPECT_EQ(TextOf(Convert("balanceUSDT")), "20 USDT");
}

TEST_F(SwapPage, TheNetworkIsTheOneBothDropDownsShowAndReopeningResetsItWithOneChain) {
    Open("ButtonOpenConvert");
    // ARB: its address arrives with a fresh chain; until then none is shown.
    bed.server.Route("GET", "/swap/balance", FakeReply{.body = Balance(12.345678).body, .delay = std::chrono::milliseconds(150)});
    // The balance reply is held back for 150 ms, so this chain is still running when the next
    // network is chosen.
    Choose(Convert("SetNetworkConvertButton"), 1);
    EXPECT_EQ(panel()->networks, "ARB");
    EXPECT_EQ(panel()->networkDeposit->value(), 1) << "both drop-downs move";
    // The address of BSC must not stay on screen under ARB, where a player could copy it for the
    // wrong network.
    EXPECT_EQ(TextOf(Deposit("walletUSDTDepo")), "");
    // A change while that chain runs fetches nothing more; the refresh shows the network chosen last.
    Choose(Convert("SetNetworkConvertButton"), 2);
    ASSERT_TRUE(RunUntilSettled());
    // The opening's chain and ARB's; the change to SOL joined the one already running.
    EXPECT_EQ(bed.RequestsTo("/swap/balance").size(), 2u);
    // The reply lists the addresses of all three networks, and the one to show is picked when the
    // page is redrawn. That is why a chain begun for ARB can end with the address of SOL.
    EXPECT_EQ(TextOf(Deposit("walletUSDTDepo")), kSol);
    Tap(Page("swapPage", "SwapTabs/SwapDepositTab"));
    // Now from the other drop-down, to see that the two follow each other in both directions.
    Choose(Deposit("SetNetworkConvertButton"), 1);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/swap/balance").size(), 3u);
    EXPECT_EQ(TextOf(Deposit("walletUSDTDepo")), kArb);
    EXPECT_EQ(panel()->networkConvert->value(), 1);
    // Reopened: BSC on both, one chain, BSC's address.
    const size_t chains = bed.RequestsTo("/swap/balance").size();
    Tap(gw::test::kTabs + std::string("ButtonOpenConvert"));
    ASSERT_TRUE(RunUntilSettled());
    // The reset moves both drop-downs from ARB to BSC. Neither move may count as a choice, or more
    // than one chain would start.
    EXPECT_EQ(bed.RequestsTo("/swap/balance").size(), chains + 1);
    EXPECT_EQ(panel()->networks, "BSC");
    EXPECT_EQ(panel()->networkConvert->value(), 0);
    EXPECT_EQ(panel()->networkDeposit->value(), 0);
    EXPECT_EQ(TextOf(Deposit("walletUSDTDepo")), kBsc);
    // A list without the network shown shows no address.
    bed.server.Route("GET", "/swap/balance", Data(R"({"swapBalance":1,"wallet":[{"walletAddress":"x","network":"SOL"}]})"));
    panel()->ButtonOpenConvert();
    ASSERT_TRUE(RunUntilSettled());
    // The page stands on BSC and the list has only SOL: no address is shown rather than one of
    // another network.
    EXPECT_EQ(TextOf(Deposit("walletUSDTDepo")), "");
    // The drop-downs have the options 0 to 2; an index beyond them falls to SOL.
    EXPECT_EQ(UIUserManager::SwapNetworkOf(7), "SOL");
}

// Goes through one refused and one accepted swap. The refused one must leave MAX in force, as the
// second swap is tapped without a new MAX.
TEST_F(SwapPage, MaxShowsWhatTheWholeBalanceBuysAfterTheFeeAndTheSwapTakesIt) {
    bed.server.Route("GET", "/swap/balance", Balance(10));
    Open("ButtonOpenConvert");
    Tap(Convert("MaxSwapArea/MaxInputSwapButton"));
    EXPECT_EQ(TextOf(Convert("calculationBalance")), "10");
    // 2 % off 10 leaves 9.8, and 9.8 * 250 makes 2,450.
    EXPECT_EQ(TextOf(Convert("returnBalanceLine/returnBalance")), "2,450");
    EXPECT_TRUE(Set(Convert("MaxSwapArea/maxSwapDisable")));
    EXPECT_FALSE(Set(Convert("ConvertArea/convertSwapDisable")));
    EXPECT_EQ(Price(), "1 GWEL = 0.004 USDC") << "MAX turns the price line";

    // Refused: nothing changes.
    bed.server.Route("POST", "/swap", FakeReply::Json(400, R"({"message":"Swap closed"})"));
    Tap(Convert("ConvertArea/ConvertUSDTButton"));
    ASSERT_TRUE(bed.RunUntilRequests("/swap", 1));
    ASSERT_TRUE(RunUntilSettled());
    // Both balances are as they were before: the session takes new values only from a success.
    EXPECT_EQ(session->balanceusdt, 10);
    EXPECT_EQ(session->balanceUSDC, 100);
    HidePanels();
    // The whole balance swapped: the shop balance the server sent, none left to swap.
    bed.server.Route("POST", "/swap", FakeReply::Json(200, R"({"status":"success","message":"Swapped","data":{"currentBalance":96.5}})"));
    // Cleared just before the tap, so the events read below belong to this swap alone.
    bed.driver->audio().Clear();
    Tap(Convert("ConvertArea/ConvertUSDTButton"));
    ASSERT_TRUE(bed.RunUntilRequests("/swap", 2));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/swap")[1].body, "") << "no amount";
    EXPECT_EQ(session->balanceusdt, 0);
    // The reply's value replaces the old 100; it is not added to it.
    EXPECT_EQ(session->balanceUSDC, 96.5);
    EXPECT_EQ(TextOf(std::string(kHeader) + "shopBox/USDTBalance"), "96.5") << "the shop balance redrawn";
    EXPECT_EQ(TextOf(Convert("balanceUSDT")), "0 USDT");
    // The swap undoes MAX as well, so the button is covered again.
    EXPECT_TRUE(Set(Convert("ConvertArea/convertSwapDisable")));
    EXPECT_EQ(Information(), "Swapped");
    std::vector<std::string> clips;
    // Other clips, such as the click of the button, are left out. The order of the remaining two
    // counts: the alert comes before the success.
    for (const auto& e : bed.driver->audio().events())
        if (e.clip == "alert" || e.clip == "success") clips.push_back(e.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"alert", "success"}));
    // With nothing to swap, MAX only clicks.
    HidePanels();
    // The balance is 0 after the swap, so MAX must neither uncover the swap nor fill in an amount.
    Tap(Convert("MaxSwapArea/MaxInputSwapButton"));
    EXPECT_TRUE(Set(Convert("ConvertArea/convertSwapDisable")));
    EXPECT_EQ(TextOf(Convert("calculationBalance")), "0");
}

TEST_F(SwapPage, TheDepositCheckAsksForTheNetworkShownAndKeepsTheBalanceWithoutAPanel) {
    Open("ButtonOpenConvert");
    Tap(Page("swapPage", "SwapTabs/SwapDepositTab"));
    // Chosen on the deposit page itself, since the check puts the network shown there at the end
    // of its path.
    Choose(Deposit("SetNetworkConvertButton"), 1);
    ASSERT_TRUE(RunUntilSettled());
    bed.server.Route("GET", "/swap/balance/deposit/check/ARB", Data(R"({"swapBalance":42.5})"));
    // A count taken beforehand, because the steps above may have played the clip already; the
    // check must add exactly one.
    const size_t wins = bed.driver->audio().PlayCount("success");
    Tap(Deposit("DepositCheckUSDTButton"));
    ASSERT_TRUE(bed.RunUntilRequests("/swap/balance/deposit/check/ARB", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->balanceusdt, 42.5);
    // The deposit check alone redraws the swap page's balance, though its reply carries no wallet
    // list.
    EXPECT_EQ(TextOf(Convert("balanceUSDT")), "42.5 USDT");
    EXPECT_TRUE(Active("Canvas/UIUserManager/successDepositUSDT"));
    EXPECT_EQ(TextOf("Canvas/UIUserManager/successDepositUSDT/successDepositUSDTText"), "42.5 USDT");
    EXPECT_EQ(bed.driver->audio().PlayCount("success"), wins + 1);
    // With the panel gone the balance the server confirmed is still kept.
    gw::Destroy(panel()->gameObject());
    bed.driver->Frames(1);
    bed.server.Route("GET", "/swap/balance/deposit/check/SOL", Data(R"({"swapBalance":50})"));
    // The network comes in as an argument, so the session can make this request without asking a
    // panel for it.
    session->DepositUSDTSwap("SOL");
    ASSERT_TRUE(bed.RunUntilRequests("/swap/balance/deposit/check/SOL", 1));
    ASSERT_TRUE(RunUntilSettled());
    // 50 and not the 42.5 from before, so the value must come from this second reply.
    EXPECT_EQ(session->balanceusdt, 50);
}

// Each history has its own tab, its own limit and its own page bar. The sort parameters belong to
// the swaps and must stay with them from page to page.
TEST_F(SwapPage, BothHistoriesArePagedAndOnlyTheSwapsAreSortedNewestFirst) {
    bed.server.Route("GET", "/swap/history",
                     FakeReply::Json(200, R"({"data":[{"createdAt":"2024-03-05T15:07:00","amountIn":10,"amountOut":2500,)"
                                          R"("fee":50.5}],"meta":{"page":1,"totalPage":3}})"));
    bed.server.Route("GET", "/swap/deposit-history",
                     FakeReply::Json(200, R"({"data":[{"amount":12.5,"createdAt":"2024-03-05T15:07:00","txId":"tx-9"}],)"
                                          R"("meta":{"page":1,"totalPage":1}})"));
    Open("ButtonOpenConvert");
    Tap(Page("swapPage", "SwapTabs/ButtonHistoryConvert"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/swap/history")[0].target, "/swap/history?page=1&limit=5&sort=createdAt&order=DESC");
    const std::string swaps = Page("swapPage/SwapPages", "convertHistoryPage");
    // What the player received is worked out in the row: 2500 less the fee of 50.5 is 2,449.5.
    EXPECT_EQ(TextOf(swaps + "/ConvertHistoryList/Content/ConvertHistoryRow/receiveBox/receive"), "2,449.5");
    // The meta above gives three pages, so there is a next one to ask for.
    Tap(swaps + "/paginationListConvert/pageButtonPanel/NextPage");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/swap/history")[1].target, "/swap/history?page=2&limit=5&sort=createdAt&order=DESC");

    Tap(Page("swapPage", "SwapTabs/ButtonHistoryConvertDepo"));
    ASSERT_TRUE(RunUntilSettled());
    // Six rows a page where the swaps have five, and no sort parameters.
    EXPECT_EQ(bed.RequestsTo("/swap/deposit-history")[0].target, "/swap/deposit-history?page=1&limit=6");
    const std::string deposits = Page("swapPage/SwapPages", "convertDepoHistoryPage");
    EXPECT_EQ(TextOf(deposits + "/ConvertDepoHistoryList/Content/DepositHistoryRow/id"), "tx-9");
    EXPECT_FALSE(Set(deposits + "/noHistoryDepoConvert"));
    // The swap page's own tabs: one page at a time, and the main tab opens the first again.
    EXPECT_FALSE(Active(swaps));
    // The main tab is tapped while a history is open: the page must come back to its swap and not
    // to the history last seen.
    Tap(gw::test::kTabs + std::string("ButtonOpenConvert"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Active(Page("swapPage/SwapPages", "convertPage")));
    EXPECT_FALSE(Active(deposits));
}

}  // namespace
