// The deposit page against the fake server: the address of the network
// shown, the watch of that network, the deposit check with its "+" amount
// for a rise only, and the balance the server confirmed kept with no panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Clipboard.h"
#include "engine/core/Objects.h"
#include "tests/game/account/AccountSession.h"

using namespace gushwell;
using gw::test::Data;
using gw::test::kHeader;
using gw::test::Page;

namespace {

std::string Deposit(const std::string& control) { return Page("depositPage", control); }

const char* const kSol = "7Yq1SoLAddr0000000000000000000000000000AbCdE";
const char* const kArb = "0xA4b1Arb00000000000000000000000000000Fe01";
const char* const kBsc = "0xB5c2Bsc00000000000000000000000000000Fe02";

struct DepositPage : gw::test::AccountSession {
    std::string Record() const override {
        return std::string(R"({"gameId":"4711","uid":"uid-abc","username":"Pumper","currentBalance":100,"wallet":[)") +
               R"({"walletAddress":")" + kSol + R"("},{"walletAddress":")" + kArb + R"("},{"walletAddress":")" + kBsc +
               R"("}]})";
    }
    void BeforeSignIn() override { bed.server.Route("POST", "/deposit/v5/start-listener/", Data("{}")); }
    std::string Watched() const {
        std::string networks;
        for (const auto& r : bed.RequestsTo("/deposit/v5/start-listener/")) networks += r.target.substr(r.target.find('=') + 1) + " ";
        return networks;
    }
};

TEST_F(DepositPage, TheShownAddressIsTheChosenNetworksAndThatNetworkIsWatched) {
    Open("StartListenerDeposit");
    EXPECT_EQ(Watched(), "SOL ");
    const struct {
        int index;
        const char* network;
        const char* address;
        const char* cut;
    } cases[] = {{1, "ARB", kArb, "0xA4b1...0Fe01"}, {2, "BSC", kBsc, "0xB5c2...0Fe02"}, {7, "SOL", kSol, "7Yq1So...AbCdE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        panel()->SetNetworkDepoButton(c.index);
        EXPECT_EQ(panel()->networkDepo, c.network);
        EXPECT_EQ(TextOf(Deposit("walletText")), c.address);
        EXPECT_EQ(TextOf(Deposit("walletTruncDepo")), c.cut);
    }
    // Chosen on the page: shown and watched at once.
    Choose(Deposit("SetNetworkDepoButton"), 2);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(TextOf(Deposit("walletText")), kBsc);
    EXPECT_EQ(Watched(), "SOL BSC ");
    // The copy button copies the whole address.
    Tap(Deposit("CopyAddress"));
    EXPECT_EQ(gw::Clipboard::text(), kBsc);
}

TEST_F(DepositPage, ACheckShowsTheRiseOnlyForAPositiveDifferenceAndKeepsTheBalanceWithoutAPanel) {
    bed.server.Route("POST", "/deposit/v5/BSC", Data(R"({"currentBalance":150.5})"));
    Open("StartListenerDeposit");
    Choose(Deposit("SetNetworkDepoButton"), 2);
    ASSERT_TRUE(RunUntilSettled());
    const std::string rise = std::string(kHeader) + "shopBox/addUSDTAnim";
    Tap(Deposit("DepositCheckButton"));
    ASSERT_TRUE(bed.RunUntilRequests("/deposit/v5/BSC", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(bed.RequestsTo("/deposit/v5/BSC")[0].target, "/deposit/v5/BSC?network=BSC");
    EXPECT_EQ(session->balanceUSDC, 150.5);
    EXPECT_EQ(TextOf(std::string(kHeader) + "shopBox/USDTBalance"), "150.5");
    EXPECT_TRUE(Active(rise));
    EXPECT_EQ(TextOf(rise + "/addUSDTText"), "+50.5");
    EXPECT_TRUE(Active("Canvas/UIUserManager/successDeposit"));
    EXPECT_EQ(TextOf("Canvas/UIUserManager/successDeposit/successDepositText"), "150.5 USDC");
    // The "+" leaves on its own; a check that finds nothing new shows none, but the balance.
    bed.driver->Advance(2);
    EXPECT_FALSE(Active(rise));
    Tap("Canvas/UIUserManager/successDeposit/CloseSuccessDeposit");
    Tap(Deposit("DepositCheckButton"));
    ASSERT_TRUE(bed.RunUntilRequests("/deposit/v5/BSC", 2));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_FALSE(Active(rise));
    EXPECT_TRUE(Active("Canvas/UIUserManager/successDeposit"));
    // A reply without a number keeps the balance.
    bed.server.Route("POST", "/deposit/v5/SOL", Data(R"({"currentBalance":"lots"})"));
    session->DepositUSDTAuto("SOL");
    ASSERT_TRUE(bed.RunUntilRequests("/deposit/v5/SOL", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->balanceUSDC, 150.5);
    // With the panel gone, the balance the server confirmed is kept.
    gw::Destroy(panel()->gameObject());
    bed.driver->Frames(1);
    bed.server.Route("POST", "/deposit/v5/BSC", Data(R"({"currentBalance":175})"));
    session->DepositUSDTAuto("BSC");
    ASSERT_TRUE(bed.RunUntilRequests("/deposit/v5/BSC", 3));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->balanceUSDC, 175);
}

}  // namespace
