// A signed-in player, on the real client run by a script against the fake
// game server: a "/event" banner on the map opens the events list and an
// event's detail; on the swap page the player turns the price line, presses
// MAX and swaps, checks a swap deposit on ARB and reads the swap history;
// opens an inbox message and claims its attachment; shares the referral
// code through the share sheet (twice, the second time once the game is in
// front again); and saves a reward's wallet and redeems the reward. With
// GW_SHOT_DIR set, the run also writes its pictures there.
#include <fstream>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/ClientRun.h"
#include "tests/app/ScriptedServer.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/TestPictures.h"

namespace {

using gw::test::ClientRun;
using gw::test::Data;
using gw::test::FakeGameServer;
using gw::test::FakeReply;
using gw::test::RouteSignIn;
using gw::test::Wire;
using gw::test::WriteServerEnv;

constexpr const char* kUi = "Canvas/UIUserManager/";
constexpr const char* kPanel = "Canvas/UIUserManager/accountPanel/";
constexpr const char* kRewardWallet = "0x7d1E4b2A9c3F5e6D8a0B1c2D3e4F5a6B7c8D9e0F";

FakeReply Reply(const std::string& message, const std::string& data) {
    return FakeReply::Json(200, R"({"status":"success","message":")" + message + R"(","data":)" + data + "}");
}

FakeReply PageOf(const std::string& rows, int page, int totalPage) {
    return FakeReply::Json(200, R"({"status":"success","data":[)" + rows + R"(],"meta":{"page":)" + std::to_string(page) +
                                    R"(,"totalPage":)" + std::to_string(totalPage) + "}}");
}

std::string Rows(int count, std::string (*row)(int)) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        if (i) rows += ',';
        rows += row(i);
    }
    return rows;
}

std::string SwapRow(int i) {
    return R"({"createdAt":"2024-03-0)" + std::to_string(i + 1) + R"(T15:07:00Z","amountIn":)" + std::to_string(10 + i) +
          R"(,"amountOut":)" + std::to_string(2500 + 250 * i) + R"(,"fee":)" + std::to_string(50 + 5 * i) + "}";
}

std::string MessageRow(int i) {
    const char* titles[] = {"Welcome gift", "Maintenance on Friday", "Your field earned a bonus", "Spring event",
                            "Referral Giveaway"};
    return R"({"uid":"m-)" + std::to_string(i) + R"(","title":")" + titles[i % 5] +
          R"(","message":"Pumps keep running while you are away; come back to claim what they earned.","createdAt":"2024-03-0)" +
          std::to_string(i + 1) + R"(T09:30:00Z","isRead":)" + (i % 2 ? "true" : "false") + "}";
}

std::string ReferralRow(int i) {
    const char* names[] = {"Roughneck", "DerrickDan", "Wildcatter77", "OilQueen", "Tanker", "Driller", "Slick",
                           "Gusher"};
    return R"({"gameId":"g)" + std::to_string(i) + R"(","username":")" + names[i % 8] +
           R"(","referrerRewardRecord":{"total":)" + std::to_string(1.25 * (i + 1)) + "}}";
}

TEST(AccountPagesScript, ASignedInPlayerSwapsClaimsAnInboxAttachmentSharesTheCodeAndRedeemsAReward) {
    const gw::test::ScratchDir dir("gw-account-pages-script");
    const auto shot = &gw::test::ShotLine;

    FakeGameServer server;
    const std::string base = server.BaseUrl();
    RouteSignIn(server, R"({"gameId":"4711","uid":"u-1","username":"Wildcatter","currentBalance":400,)"
                        R"("currentBalanceGame":25.5,"refCode":"REF9","bindGoogle":false,"wallet":[]})");
    server.Route("GET", "/fields/list", Data("[]"));
    server.Route("GET", "//banners", Data(R"([{"imgUrl":"","type":"game","redirect":"/event"}])"));
    const std::vector<uint8_t> picture = gw::test::CodePicturePng(29, 10);
    server.Route("GET", "/img/banner.png", FakeReply::Json(200, std::string(picture.begin(), picture.end())));
    // Events.
    server.Route("GET", "/points/events",
                 Data(R"([{"id":"ev-1","bannerUrl":")" + base + R"(img/banner.png","name":"Spring Gusher Cup",)"
                      R"("tickerUrl":"","descriptionShort":"Claim pumps all week to collect points.",)"
                      R"("participants":412,"participantsMax":1000,)"
                      R"("descriptionLong":"Every claim of a finished pump gives one point. The players with the most points share the prize pool at the end of the week."},)"
                      R"({"id":"ev-2","bannerUrl":"","name":"Sea Fields Week","tickerUrl":"",)"
                      R"("descriptionShort":"Offshore pumps count double.","participants":88,"participantsMax":500,)"
                      R"("descriptionLong":"Pumps on sea fields give two points a claim."}])"));
    server.Route("GET", "/points/ev-1", Data(R"({"currentPoint":37.5})"));
    // The swap: balance and addresses, fee, price; the swap; the deposit check; the histories.
    const std::string wallets = R"([{"walletAddress":"0xB5c2Bsc000000000000000000000000000000002","network":"BSC"},)"
                                R"({"walletAddress":"0xA4b1Arb000000000000000000000000000000001","network":"ARB"},)"
                                R"({"walletAddress":"7Yq1Sol1111111111111111111111111111111111111","network":"SOL"}])";
    // The page opens on 10 USDC; after the swap the server holds none.
    server.Route("GET", "/swap/balance", std::vector<FakeReply>{Data(R"({"swapBalance":10,"wallet":)" + wallets + "}"),
                                                                Data(R"({"swapBalance":0,"wallet":)" + wallets + "}")});
    server.Route("GET", "/swap/fees", Data(R"([{"value":2}])"));
    server.Route("GET", "/swap/price", Data(R"({"price":{"pair1":{"usdc":1,"gwel":250},"pair2":{"gwel":1,"usdc":0.004}}})"));
    server.Route("POST", "/swap", Reply("Swap complete: 2,450 GWEL are on their way", R"({"currentBalance":402.5})"));
    server.Route("GET", "/swap/balance/deposit/check/ARB", Data(R"({"swapBalance":15.25})"));
    server.Route("GET", "/swap/history", PageOf(Rows(5, SwapRow), 1, 3));
    // The inbox: a page of messages, the opened one with its attachment, the claim.
    server.Route("GET", "/inbox/", PageOf(Rows(5, MessageRow), 1, 2));
    server.Route("GET", "/inbox/open",
                 Data(R"({"title":"Welcome gift","createdAt":"2024-03-05T14:07:00Z",)"
                      R"("message":"Thanks for drilling with us! Here are a few USDC to buy your next pump.",)"
                      R"("uid":"m-0","inboxMessageAttachment":{"isClaimable":true,"isClaimed":false}})"));
    server.Route("POST", "/inbox/claim-attachment-v5", Data(R"({"currentBalanceGame":30.5,"title":"Welcome gift"})"));
    server.Route("GET", "/referral/reffered-user", PageOf(Rows(8, ReferralRow), 1, 2));
    // Rewards: before the redemption and after it; the wallet save, the redemption, the history.
    const std::string reward = R"({"uid":"r-1","tickerUrl":"","ticker":"GWEL","canInputAddress":true,"walletAddress":"null",)"
                               R"("canRedeem":false,"currentPoint":1250.5,"network":"BSC"})";
    const std::string other = R"({"uid":"r-2","tickerUrl":"","ticker":"SOLX","canInputAddress":false,)"
                              R"("walletAddress":"9xQeWvG816bUx9EPjHmaT23yvVM2ZWbrrpZb9PusVFin","canRedeem":true,)"
                              R"("currentPoint":80,"network":"SOL"})";
    server.Route("GET", "/points/redeem/accounts",
                 std::vector<FakeReply>{Data("[" + reward + "," + other + "]"),
                                        Data(R"([{"uid":"r-1","tickerUrl":"","ticker":"GWEL","canInputAddress":false,)"
                                             R"("walletAddress":")" + std::string(kRewardWallet) +
                                             R"(","canRedeem":false,"currentPoint":0,"network":"BSC"},)" + other + "]")});
    server.Route("POST", "/points/r-1/wallet", Reply("Wallet saved", "{}"));
    server.Route("POST", "/points/r-1/redeem",
                 Reply("Redeemed 1,250.5 points", R"({"point":{"currentPoint":0,"tickerUrl":"https://cdn.example.invalid/p.png"}})"));
    server.Route("GET", "/points/redeem/history",
                 Data(R"([{"tickerUrl":"","eventName":"GWEL","amount":1250.5,"status":"pending"},)"
                      R"({"tickerUrl":"","eventName":"SOLX","amount":40,"status":"accepted"}])"));
    WriteServerEnv(dir / "server.env", server);
    std::ofstream(dir / "server.env", std::ios::app) << "INVITATION_URL=https://www.example.invalid/\n";

    const std::string pages = std::string(kPanel) + "Pages/";
    const std::string swap = pages + "swapPage/SwapPages/";
    const std::string info = "DatabaseManager/SessionCanvas/InfoPanel/CloseButton";
    std::ofstream(dir / "script.txt")
        << "wait 4.5\n"
        << "# a new player: the map's tutorial skipped\n"
           "tap TutorialCanvas/TutorialPanel/Bubble/SkipMenuButton\n"
        << shot("map-event-banner")
        << "# the banner opens the events list of the account panel, and an event its detail\n"
           "tap Canvas/UIMainManager/bannerPanel/contenBanner/BannerCard/buttonRedirect\n"
           "wait 0.5\n"
        << shot("events")
        << "tap " << pages << "eventsPage/listEventPanel/EventList/Content/EventCard\n"
        << "wait 0.5\n"
        << shot("event-detail")
        << "# the swap: the price line turns, MAX fills the amounts, the whole balance is swapped\n"
           "tap "
        << kPanel << "Tabs/ButtonOpenConvert\n"
        << "wait 0.5\n"
        << shot("swap")
        << "tap " << swap << "convertPage/SwapPriceButton\n"
        << "tap " << swap << "convertPage/MaxSwapArea/MaxInputSwapButton\n"
        << shot("swap-max")
        << "tap " << swap << "convertPage/ConvertArea/ConvertUSDTButton\n"
        << "wait 0.5\n"
        << shot("swap-done")
        << "tap " << info << "\n"
        << "# a swap deposit on ARB, then the history of swaps\n"
           "tap "
        << pages << "swapPage/SwapTabs/SwapDepositTab\n"
        << "choose " << swap << "depositSwapPage/SetNetworkConvertButton 1\n"
        << "wait 0.5\n"
        << shot("swap-deposit")
        << "tap " << swap << "depositSwapPage/DepositCheckUSDTButton\n"
        << "wait 0.5\n"
        << "tap " << kUi << "successDepositUSDT/CloseSuccessDepositUSDT\n"
        << "tap " << pages << "swapPage/SwapTabs/ButtonHistoryConvert\n"
        << "wait 0.5\n"
        << shot("swap-history")
        << "# the inbox: a message opened and its attachment claimed\n"
           "tap "
        << kPanel << "Tabs/GetInboxMailButton\n"
        << "wait 0.5\n"
        << shot("inbox")
        << "tap " << pages << "inboxPage/MessageList/Content/MessageRow\n"
        << "wait 0.5\n"
        << shot("inbox-message")
        << "tap " << kUi << "messagePanel/ClaimArea/ClaimInboxButton\n"
        << "wait 0.5\n"
        << shot("inbox-claimed")
        << "tap " << kUi << "successClaimInbox/CloseSuccessClaimInbox\n"
        << "tap " << kUi << "messagePanel/CloseMessagePanel\n"
        << "# the referral list and the share: a second tap while the share sheet is up only clicks\n"
           "tap "
        << kPanel << "Tabs/ButtonHistoryReferral\n"
        << "wait 0.5\n"
        << shot("referrals")
        << "tap " << pages << "referralPage/ShareTextButton\n"
        << "focus off\n"
           "tap "
        << pages << "referralPage/ShareTextButton\n"
        << "focus on\n"
           "tap "
        << pages << "referralPage/ShareTextButton\n"
        << "# the rewards: the wallet saved, then the reward redeemed\n"
           "tap "
        << kPanel << "Tabs/ButtonGetRewardsEvents\n"
        << "wait 0.5\n"
        << shot("rewards")
        << "tap " << pages << "rewardsPage/RewardPages/rewardListPage/RedeemList/Content/RewardRow/WalletArea/InputWalletButton\n"
        << "tap " << kUi << "inputWalletReedemPanel/InputWalletReedemButton\n"
        << "tap " << info << "\n"
        << "type " << kUi << "inputWalletReedemPanel/walletReedem " << kRewardWallet << "\n"
        << shot("reward-wallet")
        << "tap " << kUi << "inputWalletReedemPanel/InputWalletReedemButton\n"
        << "wait 0.5\n"
        << "tap " << info << "\n"
        << "tap " << pages << "rewardsPage/RewardPages/rewardListPage/RedeemList/Content/RewardRow/RedeemArea/ReedemButton\n"
        << shot("reward-confirm")
        << "tap " << kUi << "confirmReedemPanel/ReedemRewardsButton\n"
        << "wait 0.5\n"
        << shot("reward-redeemed")
        << "tap " << info << "\n"
        << "tap " << pages << "rewardsPage/RewardTabs/GetRedeemHistory\n"
        << "wait 0.5\n"
        << shot("redeem-history")
        << "dump\n"
           "quit\n";

    const ClientRun run = gw::test::RunSignedIn(dir, {"--scripted-services"});
    std::cout << run.out;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("script line"), std::string::npos) << run.out;
    // The swap took the swap balance (then the ARB check brought 15.25) and
    // set the shop balance; the claim raised the game balance by 5.
    EXPECT_NE(run.out.find("USDTBalance (active) \"402.5\""), std::string::npos);
    EXPECT_NE(run.out.find("gwelBalance (active) \"30.5\""), std::string::npos);
    EXPECT_NE(run.out.find("balanceUSDT (active) \"15.25 USDT\""), std::string::npos);
    EXPECT_NE(run.out.find("walletUSDTDepo (active) \"0xA4b1Arb000000000000000000000000000000001\""), std::string::npos)
        << "the deposit address of the network chosen";
    EXPECT_NE(run.out.find("successClaimInboxText (active) \"+5\""), std::string::npos);
    EXPECT_NE(run.out.find("participants_text (active) \"412 PEOPLE\""), std::string::npos);
    EXPECT_NE(run.out.find("reward_text (active) \"37.5 POINT\""), std::string::npos);
    // The empty wallet was refused, then saved and redeemed: the list came back with the saved wallet.
    EXPECT_NE(run.out.find("trace sound alert"), std::string::npos);
    EXPECT_NE(run.out.find("walletAddress_text (active) \"0x7d1E4b2...D9e0F\""), std::string::npos);
    // Two shares: the tap while the sheet had the focus only clicked.
    size_t shares = 0;
    for (size_t at = run.out.find("trace share\n"); at != std::string::npos; at = run.out.find("trace share\n", at + 1))
        ++shares;
    EXPECT_EQ(shares, 2u);

    const std::string wire = Wire(server);
    std::cout << wire;
    EXPECT_NE(wire.find("GET /points/events\n"), std::string::npos) << "the banner opened the events list";
    EXPECT_NE(wire.find("GET /swap/balance?ticker=USDC\nGET /swap/fees\nGET /swap/price\n"), std::string::npos);
    EXPECT_NE(wire.find("POST /swap\n"), std::string::npos);
    EXPECT_NE(wire.find("GET /swap/balance/deposit/check/ARB\n"), std::string::npos);
    EXPECT_NE(wire.find("GET /swap/history?page=1&limit=5&sort=createdAt&order=DESC\n"), std::string::npos);
    EXPECT_NE(wire.find("POST /inbox/claim-attachment-v5 messageUid=m-0\n"), std::string::npos);
    EXPECT_NE(wire.find(std::string("POST /points/r-1/wallet walletAddress=") + kRewardWallet + "\n"), std::string::npos);
    EXPECT_NE(wire.find("POST /points/r-1/redeem\nGET /points/redeem/accounts\n"), std::string::npos);
}

}  // namespace
