// The payout page against the fake server: the fee and tax of the network
// shown, MAX and its total, the payout button's cover, the authenticator's
// picture and key, the code boxes, and the payout with what it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "tests/game/account/AccountSession.h"
#include "tests/support/TestPictures.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::FakeReply;
using gw::test::Page;

namespace {

std::string Payout(const std::string& control) { return Page("payoutPage", control); }

// Tax 10 %, then the fees of SOL, ARB and BSC.
const char* const kSettings = R"([{"value":0},{"value":10},{"value":0.5},{"value":1.25},{"value":0.8}])";

// The game balance of 25 is what a payout takes. With the 10 % tax that makes 2.5, the tax in the
// lines expected below.
struct PayoutPage : gw::test::AccountSession {
    std::string Record() const override {
        return R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalanceGame":25,"currentBalance":100})";
    }
    // Set before sign-in so that the first opening of the page finds it. A test that needs other
    // values routes the same path again before it opens the page.
    void BeforeSignIn() override { bed.server.Route("GET", "/cashouts/setting/", Data(kSettings)); }
    std::string Line() const { return TextOf(Payout("GwelCalculationPayout")); }
    // The cover lies over the payout button: while it is active, the player cannot pay.
    bool PayCovered() const { return Active(Payout("PayArea/payoutBtnDisable")); }
};

TEST_F(PayoutPage, EachNetworkShowsItsOwnFeeAndTheTaxAndNoOtherOnesWhileItsAreOnTheirWay) {
    EXPECT_EQ(TextOf(Payout("GwelCalculationPayout")), "") << "no fee before the settings arrive";
    Open("ButtonPayout");
    EXPECT_EQ(Line(), "25 USDC - (0.5 (network fee) + 2.5 (tax))");
    // Option i of the drop-down takes its fee from element i + 2 of the settings, so ARB, option
    // 1, reads 1.25. SOL comes last because the page opens on it, and choosing it first would
    // change nothing.
    const struct {
        int index;
        const char* network;
        const char* line;
    } cases[] = {{1, "ARB", "25 USDC - (1.25 (network fee) + 2.5 (tax))"},
                 {2, "BSC", "25 USDC - (0.8 (network fee) + 2.5 (tax))"},
                 {0, "SOL", "25 USDC - (0.5 (network fee) + 2.5 (tax))"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        // Taken anew for each case, since each choice asks for the settings once more.
        const size_t asked = bed.RequestsTo("/cashouts/setting/").size();
        ASSERT_EQ(gw::Ui::Choose(bed.driver->Find(Payout("SetNetworkPayButton")), c.index), gw::Ui::Result::Done);
        EXPECT_EQ(session->network, c.network);
        // Read before any further frame is run, so it is the choice itself that clears the line
        // and not the reply.
        EXPECT_EQ(Line(), "") << "the other network's fee is gone at once";
        ASSERT_TRUE(bed.RunUntilRequests("/cashouts/setting/", asked + 1));
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(Line(), c.line);
    }
    // Reopened, the drop-down shows the network in use, and asks once.
    session->network = "BSC";
    // The network was changed in the session alone, so the drop-down still stands on SOL until the
    // page is reopened.
    const size_t asked = bed.RequestsTo("/cashouts/setting/").size();
    Tap(gw::test::kTabs + std::string("ButtonPayout"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.driver->Find<gw::Dropdown>(Payout("SetNetworkPayButton"))->value(), 2);
    // Reopening moves the drop-down to BSC. If that move counted as a player's choice, a second
    // request would appear here.
    EXPECT_EQ(bed.RequestsTo("/cashouts/setting/").size(), asked + 1);
    EXPECT_EQ(Line(), "25 USDC - (0.8 (network fee) + 2.5 (tax))");
}

// The payout is uncovered only while both conditions hold: MAX has been tapped for the network
// shown, and the wallet field is not empty. The test takes away each of them in turn.
TEST_F(PayoutPage, MaxShowsTheTotalNeverBelowZeroAndUncoversThePayoutWithAWallet) {
    bed.server.Route("GET", "/cashouts/setting/",
                     Data(R"([{"value":0},{"value":3},{"value":0.5},{"value":1.25},{"value":0.8}])"));
    // Set before the page opens, so its line is already worked out from 10 and not from the 25 of
    // the record.
    session->balanceGwelUSDC = 10;
    Open("ButtonPayout");
    EXPECT_TRUE(PayCovered());
    EXPECT_FALSE(Active(Payout("MaxArea/maxBtnDisable")));
    Tap(Payout("MaxArea/MaxInputPayout"));
    EXPECT_EQ(TextOf(Payout("GwelPayout")), "10");
    EXPECT_EQ(Line(), "10 USDC - (0.5 (network fee) + 0.3 (tax))");
    // 3 % of 10 is 0.3, and 10 - 0.5 - 0.3 leaves 9.2.
    EXPECT_EQ(TextOf(Payout("GwelPayoutTotal")), "9.2 USDC");
    EXPECT_TRUE(Active(Payout("MaxArea/maxBtnDisable")));
    EXPECT_TRUE(PayCovered()) << "no wallet yet";
    Type(Payout("walletPayout"), "0xW");
    EXPECT_FALSE(PayCovered());
    Type(Payout("walletPayout"), "");
    EXPECT_TRUE(PayCovered());
    Type(Payout("walletPayout"), "x");
    EXPECT_FALSE(PayCovered());
    // A fee larger than the balance, or a balance that is no number: 0.
    session->balanceGwelUSDC = 0.4;
    // With no tax the total would be 0.4 - 0.5 = -0.1, which must be shown as 0.
    session->taxPayout = 0;
    Tap(Payout("MaxArea/MaxInputPayout"));
    EXPECT_EQ(TextOf(Payout("GwelPayoutTotal")), "0 USDC");
    // Each comparison of NaN with a number by less-than or greater-than is false, so a plain check
    // for a total below zero would let it through to the text.
    session->balanceGwelUSDC = std::numeric_limits<double>::quiet_NaN();
    Tap(Payout("MaxArea/MaxInputPayout"));
    EXPECT_EQ(TextOf(Payout("GwelPayoutTotal")), "0 USDC");
    // Another network: its total needs MAX again, and the payout waits for it.
    Choose(Payout("SetNetworkPayButton"), 1);
    EXPECT_EQ(TextOf(Payout("GwelPayoutTotal")), "");
    EXPECT_FALSE(Active(Payout("MaxArea/maxBtnDisable")));
    // The wallet field still holds its x, so the cover is back only because MAX was undone.
    EXPECT_TRUE(PayCovered());
}

TEST_F(PayoutPage, TheAuthenticatorsPictureAndKeyShowAndABrokenPictureKeepsTheOldOne) {
    const std::string picture = gw::test::CodePictureBase64(21, 4);
    bed.server.Route("GET", "/users/bind/totp", Data(R"({"key":"JBSWY3DPEHPK3PXP","image":")" + picture + R"("})"));
    Open("ButtonPayout");
    Tap(Payout("totpKey/ButtonTOTPCashout"));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(TextOf(Payout("totpKey/keyCodeCashout")), "JBSWY3DPEHPK3PXP");
    auto* image = bed.driver->Find<gw::Image>(Payout("barcodeCashout"));
    // Kept as a pointer, so that the loop below can tell the very same sprite from an equal one
    // built again.
    const auto shown = image->sprite();
    ASSERT_NE(shown, nullptr);
    // (21 + 2) * 4 makes 92 pixels a side.
    EXPECT_EQ(shown->pixelSize(), glm::ivec2((21 + 2) * 4));
    EXPECT_FALSE(bed.log.Contains("JBSWY3DPEHPK3PXP")) << "the key is never logged";
    for (const char* broken : {"not base64!", "", "aGVsbG8="}) {
        SCOPED_TRACE(broken);
        // The key is new although the picture is broken: the text must follow the reply even when
        // its picture cannot be shown.
        bed.server.Route("GET", "/users/bind/totp", Data(R"({"key":"NEWKEY","image":")" + std::string(broken) + R"("})"));
        Tap(Payout("totpKey/ButtonTOTPCashout"));
        ASSERT_TRUE(bed.driver->RunUntil([&] { return TextOf(Payout("totpKey/keyCodeCashout")) == "NEWKEY"; }, 3));
        EXPECT_EQ(image->sprite(), shown);
        Tap(Payout("totpKey/ButtonTOTPCashout"));
        bed.server.Route("GET", "/users/bind/totp", Data(R"({"key":"JBSWY3DPEHPK3PXP","image":")" + picture + R"("})"));
        ASSERT_TRUE(RunUntilSettled());
    }
}

TEST_F(PayoutPage, TheCodeBoxesMirrorTheCodeAndThePayoutSendsItWithTheWholeBalanceGone) {
    bed.server.Route("POST", "/cashouts/v5", Data("{}"));
    Open("ButtonPayout");
    // The boxes go by position: the space leaves the third box empty and the 4 stays in the
    // fourth, not moved up.
    Type(Payout("PinEntry/pinTotp"), "12 4");
    const char* boxes[] = {"1", "2", "", "4", "", ""};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TextOf(Payout("PinEntry/PinBox" + std::to_string(i) + "/Text")), boxes[i]) << i;
    Tap(Payout("MaxArea/MaxInputPayout"));
    // The ampersand would end the field in a form body, so it has to arrive as %26.
    Type(Payout("walletPayout"), "0xW&1");
    Type(Payout("PinEntry/pinTotp"), "402719");
    Tap(Payout("PayArea/PayoutBalanceButton"));
    // The boxes are cleared as the payout leaves.
    EXPECT_EQ(TextOf(Payout("PinEntry/PinBox0/Text")), "");
    // Checked before the reply is waited for. The body below still carries 402719, so the code
    // must be taken before the field is cleared.
    EXPECT_EQ(bed.driver->Find<gw::InputField>(Payout("PinEntry/pinTotp"))->text(), "");
    ASSERT_TRUE(bed.RunUntilRequests("/cashouts/v5", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/cashouts/v5")[0].body, "walletAddress=0xW%261&network=SOL&memo=&totp=402719");
    // No amount is sent: a payout always means the whole balance, and a success sets it to 0.
    EXPECT_EQ(session->balanceGwelUSDC, 0);
    EXPECT_EQ(TextOf(std::string(gw::test::kHeader) + "gwelBox/gwelBalance"), "0");
    EXPECT_TRUE(Active("Canvas/UIUserManager/successPayout"));
    // MAX belongs to the balance just paid out, so it is undone and its button uncovered.
    EXPECT_FALSE(panel()->isMax);
    EXPECT_FALSE(Active(Payout("MaxArea/maxBtnDisable")));
    EXPECT_EQ(TextOf(Payout("totpKey/keyCodeCashout")), "") << "no key was asked for";
    EXPECT_FALSE(bed.log.Contains("402719")) << "the code is never logged";
    // With the panel gone, the balance the server paid out is still zero.
    gw::Destroy(panel()->gameObject());
    bed.driver->Frames(1);
    // Raised again, so that the 0 at the end can only come from the second payout.
    session->balanceGwelUSDC = 5;
    session->CreatePayoutsBalance("0xW", "m", "111111");
    ASSERT_TRUE(bed.RunUntilRequests("/cashouts/v5", 2));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->balanceGwelUSDC, 0);
}

TEST_F(PayoutPage, APayoutKeepsItsNetworkThroughARefreshAndA440IsOnlyAMessage) {
    bed.server.Route("POST", "/auth/refresh",
                     FakeReply::Json(200, R"({"status":"success","data":{"accessToken":"access-2"}})"));
    // The two answers are given in turn: the 401 leads to the refresh and one repeat, and the
    // repeat gets the 440.
    bed.server.Route("POST", "/cashouts/v5",
                     {FakeReply::Json(401, R"({"message":"expired"})"), FakeReply::Json(440, R"({"message":"Elsewhere"})")});
    session->network = "ARB";
    session->CreatePayoutsBalance("0xW", "", "1");
    // Changed right after the call, while the request is under way. The repeat must use the
    // network the payout began with, not read the session again.
    session->network = "BSC";
    // Both requests come from the single call above.
    ASSERT_TRUE(bed.RunUntilRequests("/cashouts/v5", 2));
    ASSERT_TRUE(RunUntilSettled());
    for (const auto& request : bed.RequestsTo("/cashouts/v5"))
        EXPECT_EQ(request.body, "walletAddress=0xW&network=ARB&memo=&totp=1");
    EXPECT_EQ(Information(), "Elsewhere");
    // The 440 of a payout must not be taken for a sign-in elsewhere, which has this panel of its
    // own.
    EXPECT_FALSE(Shown("AccountCollidePanel"));
    EXPECT_EQ(session->balanceGwelUSDC, 25) << "a failed payout changes nothing";
}

}  // namespace
