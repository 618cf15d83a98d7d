// A signed-in player, on the real client run by a script against the fake
// game server, opens the account panel from the map, turns the music off,
// pays out with a TOTP code on BSC, checks a deposit on BSC and reads the
// payout history. With GW_SHOT_DIR set, the run also writes its pictures
// there (the map's header, the profile, payout, deposit and history pages,
// and a field's header).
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
using gw::test::RunSignedIn;
using gw::test::Wire;
using gw::test::WriteServerEnv;

constexpr const char* kPanel = "Canvas/UIUserManager/accountPanel/";
constexpr const char* kWallet = "0x9f3C1b2A7e44D0c5B6a8E1F2d3C4b5A6e7F8a9B0";

std::string PayoutRows(int count) {
    std::string rows;
    const char* statuses[] = {"accepted", "pending", "rejected"};
    for (int i = 0; i < count; ++i) {
        if (i) rows += ',';
        rows += R"({"amount":)" + std::to_string(12.5 + i) + R"(,"createdAt":"2024-03-0)" + std::to_string(i % 9 + 1) +
                R"(T15:07:00Z","txHash":"0x4be1a9c07f3e22d81b6ac5f09e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d)" +
                std::to_string(i) + R"(","status":")" + statuses[i % 3] + R"("})";
    }
    return rows;
}

TEST(AccountScript, ASignedInPlayerTurnsTheMusicOffPaysOutWithATotpCodeAndChecksADepositOnBsc) {
    const gw::test::ScratchDir dir("gw-account-script");
    const auto shot = &gw::test::ShotLine;

    FakeGameServer server;
    RouteSignIn(server, R"({"gameId":"4711","uid":"u-1","username":"Wildcatter","currentBalance":400,)"
                        R"("currentBalanceGame":25.5,"refCode":"REF9","bindGoogle":false,"wallet":[)"
                        R"({"walletAddress":"7Yq1Sol1111111111111111111111111111111111111"},)"
                        R"({"walletAddress":"0xA4b1Arb000000000000000000000000000000001"},)"
                        R"({"walletAddress":"0xB5c2Bsc000000000000000000000000000000002"}]})");
    server.Route("GET", "/fields/list", Data(R"([{"envCode":"1","uid":"f-1","price":0,"name":"Dry Creek","owned":true}])"));
    server.Route("GET", "//banners", Data("[]"));
    server.Route("GET", "/fields/f-1", Data(R"({"uid":"f-1","name":"Dry Creek","pump":[]})"));
    // Tax 2 %, then the fees of SOL, ARB and BSC.
    server.Route("GET", "/cashouts/setting/",
                 Data(R"([{"value":0},{"value":2},{"value":0.5},{"value":1.25},{"value":0.8}])"));
    server.Route("GET", "/users/bind/totp",
                 Data(R"({"key":"JBSWY3DPEHPK3PXP","image":")" + gw::test::CodePictureBase64() + R"("})"));
    server.Route("POST", "/cashouts/v5", Data(R"({"status":"pending"})"));
    server.Route("POST", "/deposit/v5/start-listener/", Data("{}"));
    server.Route("POST", "/deposit/v5/BSC", Data(R"({"currentBalance":450.75})"));
    server.Route("GET", "/cashouts/history/",
                 FakeReply::Json(200, R"({"status":"success","data":[)" + PayoutRows(6) +
                                          R"(],"meta":{"page":1,"totalPage":9}})"));
    WriteServerEnv(dir / "server.env", server);
    const std::string payout = std::string(kPanel) + "Pages/payoutPage/";
    const std::string deposit = std::string(kPanel) + "Pages/depositPage/";
    std::ofstream(dir / "script.txt")
        << "wait 4.5\n"
        << "# a new player: the map's tutorial skipped\n"
           "tap TutorialCanvas/TutorialPanel/Bubble/SkipMenuButton\n"
        << shot("map-header")
        << "# the account panel from the map: the profile page first\n"
           "tap Canvas/UIUserManager/Header/AccountButton\n"
           "wait 0.5\n"
        << shot("profile")
        << "tap " << kPanel << "Pages/profilePage/PlayMuteMusicEffect\n"
        << "pref musicMute\n"
           "# the payout page on BSC: fee and tax, the authenticator key, MAX, the wallet and the code\n"
           "tap "
        << kPanel << "Tabs/ButtonPayout\n"
        << "wait 0.5\n"
           "choose "
        << payout << "SetNetworkPayButton 2\n"
        << "wait 0.5\n"
           "tap "
        << payout << "totpKey/ButtonTOTPCashout\n"
        << "wait 0.5\n"
           "tap "
        << payout << "totpKey/CopyKey\n"
        << "tap " << payout << "MaxArea/MaxInputPayout\n"
        << "type " << payout << "walletPayout " << kWallet << "\n"
        << "type " << payout << "PinEntry/pinTotp 402719\n"
        << shot("payout")
        << "tap " << payout << "PayArea/PayoutBalanceButton\n"
        << "wait 0.5\n"
        << shot("payout-success")
        << "tap Canvas/UIUserManager/successPayout/CloseSuccessPayout\n"
           "# the deposit page on BSC, and its check\n"
           "tap "
        << kPanel << "Tabs/StartListenerDeposit\n"
        << "wait 0.5\n"
           "choose "
        << deposit << "SetNetworkDepoButton 2\n"
        << "wait 0.5\n"
        << shot("deposit")
        << "tap " << deposit << "CopyAddress\n"
        << "tap " << deposit << "DepositCheckButton\n"
        << "wait 0.5\n"
        << shot("deposit-success")
        << "tap Canvas/UIUserManager/successDeposit/CloseSuccessDeposit\n"
           "# the payout history, page 1 of 9\n"
           "tap "
        << kPanel << "Tabs/PayoutHistoryButton\n"
        << "wait 0.5\n"
        << shot("payout-history")
        << "dump\n"
        << "tap " << kPanel << "CloseAccountPanel\n"
        << "tap Canvas/UIMainManager/Map/MiningSite1\n"
           "tap Canvas/UIMainManager/miningTravelPanel/EnterMiningButton\n"
           "wait 4\n"
        << shot("field-header") << "quit\n";

    const ClientRun run = RunSignedIn(dir);
    std::cout << run.out;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("script line"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("musicMute 1\n"), std::string::npos);
    EXPECT_NE(run.out.find("trace sound success\n"), std::string::npos) << "the payout and the deposit succeed";
    // The code never reaches the output or the log.
    EXPECT_EQ((run.out + run.err).find("402719"), std::string::npos);
    // After the payout the game balance is 0; the deposit check brought 450.75.
    EXPECT_NE(run.out.find("gwelBalance (active) \"0\""), std::string::npos);
    EXPECT_NE(run.out.find("USDTBalance (active) \"450.75\""), std::string::npos);
    EXPECT_NE(run.out.find("b6 (active) interactable\n                  Text (active) \"9\""), std::string::npos)
        << "the page bar's last page";
    EXPECT_NE(run.out.find("trace scene Mining 1\n"), std::string::npos);
    // The authenticator key is copied as a secret; the address as it is.
    EXPECT_NE(run.out.find("trace clipboard (hidden)\n"), std::string::npos);
    // The key is on the page for the player (as the dump shows it), and nowhere else.
    const auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(run.out + run.err, "JBSWY3DPEHPK3PXP"), count(run.out, "keyCodeCashout (active) \"JBSWY3DPEHPK3PXP\""));
    EXPECT_NE(run.out.find("trace clipboard 0xB5c2Bsc000000000000000000000000000000002\n"), std::string::npos);

    const std::string wire = Wire(server);
    std::cout << wire;
    EXPECT_NE(wire.find(std::string("POST /cashouts/v5 walletAddress=") + kWallet + "&network=BSC&memo=&totp=402719\n"),
              std::string::npos);
    EXPECT_NE(wire.find("POST /deposit/v5/start-listener/?network=SOL\n"), std::string::npos) << "the page opens on SOL";
    EXPECT_NE(wire.find("POST /deposit/v5/start-listener/?network=BSC\nPOST /deposit/v5/BSC?network=BSC\n"),
              std::string::npos);
    EXPECT_NE(wire.find("GET /cashouts/history/?page=1&limit=6\n"), std::string::npos);
}

}  // namespace
