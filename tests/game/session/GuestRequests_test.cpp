// The guest's calls stay on the device: no request, no loading panel, and
// only the local effects (a purchase clip, a rename, back to the login, the
// account panel's demo notice for the money and account calls).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Text.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::SessionTestBed;

namespace {

// Runs the session's calls as a guest, on a test bed that is given no stored token, and checks
// what each one leaves on the screen and on the fake server. The fixture first takes the game to
// the map; one test then walks a table of calls over a single session, so the rename and the
// purchase clip are checked once, after the loop. The other test leaves the map, which ends that
// stay, so it builds a new bed for each way of leaving.
constexpr const char* kLoading = "DatabaseManager/SessionCanvas/LoadingPanel";

struct GuestRequests : ::testing::Test {
    SessionTestBed bed;
    void SetUp() override {
        ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 8));
        bed.driver->Frames(1);
        ASSERT_TRUE(bed.session()->isDemo());
    }
};

TEST_F(GuestRequests, NoCallReachesTheServerAndOnlyTheLocalEffectsHappen) {
    auto* session = bed.session();
    // Held before the loop with the same id, f-1, that the open and buy rows pass, so the calls
    // run with a field already chosen.
    session->regionData = gw::JsonNode::Parse(R"({"uid":"f-1"})").root;
    const struct {
        const char* name;
        std::function<void(DatabaseManager&)> call;
        // A row that leaves this out expects the account panel's notice to stay hidden.
        bool demo = false;
    } calls[] = {
        {"field list", [](DatabaseManager& d) { d.GetMiningRegion(); }},
        {"open a field", [](DatabaseManager& d) { d.OpenGetMiningRegion("f-1", "Mining 1"); }},
        {"buy a field", [](DatabaseManager& d) { d.BuyBuilding("1", "f-1"); }, true},
        {"pump shop", [](DatabaseManager& d) { d.GetBuyMachine("land"); }},
        {"buy a pump", [](DatabaseManager& d) { d.BuyMachine(0, "1"); }},
        {"pump action", [](DatabaseManager& d) { d.UpdateMachineCondition("p-1", "claim"); }, true},
        {"referral check", [](DatabaseManager& d) { d.CheckRefValidator("AB12"); }, true},
        {"referred players", [](DatabaseManager& d) { d.GetListReferral(1, 10); }, true},
        {"banners", [](DatabaseManager& d) { d.GetListBanner(); }},
        {"rename", [](DatabaseManager& d) { d.SaveChangeUsername("Wildcatter", true); }},
        {"Google binding", [](DatabaseManager& d) { d.ReqBindGoogle("id.tok"); }, true},
        {"unread flag", [](DatabaseManager& d) { d.GetUnreadCountMessage(); }},
        {"inbox page", [](DatabaseManager& d) { d.GetListMessage(1, 10); }, true},
        {"open a message", [](DatabaseManager& d) { d.OpenMessage("m-1"); }, true},
        {"claim", [](DatabaseManager& d) { d.ClaimInbox("m-1"); }, true},
        {"payout settings", [](DatabaseManager& d) { d.GetNetworkFee(); }, true},
        {"TOTP binding", [](DatabaseManager& d) { d.GetBindTOTP(); }, true},
        {"payout", [](DatabaseManager& d) { d.CreatePayoutsBalance("0xW", "", "123456"); }, true},
        {"payout history", [](DatabaseManager& d) { d.GetPayoutsHistory(1, 6); }, true},
        {"deposit check", [](DatabaseManager& d) { d.DepositUSDTAuto("SOL"); }, true},
        {"deposit history", [](DatabaseManager& d) { d.GetDepositHistory(1, 6); }, true},
        {"deposit watch", [](DatabaseManager& d) { d.ListenerDeposit("SOL"); }, true},
        {"event progress", [](DatabaseManager& d) { d.GetEventProgress("ev-1"); }, true},
    };
    const std::string demo = "Canvas/UIUserManager/demoPanel";
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        // Hidden again for every row, since the bed is shared. The notice raised by "buy a field"
        // would otherwise still be up for "pump shop", which expects none.
        bed.driver->Find(demo)->SetActive(false);
        // Only the Google row starts with the loading panel up, so there the call has to take it
        // down; the other rows show that it is not raised. The std::string on the right makes this
        // a comparison of text and not of pointers.
        bed.driver->Find(kLoading)->SetActive(c.name == std::string("Google binding"));
        c.call(*session);
        bed.driver->Advance(0.5);
        EXPECT_FALSE(bed.driver->IsActive(kLoading));
        EXPECT_EQ(bed.driver->IsActive(demo), c.demo) << "the account panel's demo notice";
    }
    EXPECT_EQ(bed.server.RequestCount(), 0u);
    // One clip for the whole table, so a second row that sounded it would fail here.
    EXPECT_EQ(bed.driver->audio().PlayCount("success"), 1u) << "the pump purchase is only heard";
    EXPECT_EQ(session->username, "Wildcatter");
    EXPECT_EQ(bed.driver->Find<gw::Text>("Canvas/UIUserManager/Header/userBox/username")->text(), "Wildcatter")
        << "the header shows the local rename";
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
    EXPECT_EQ(bed.google->calls().size(), 0u);
}

TEST(GuestAccount, SignOutAndDeletionGoStraightBackToTheLogin) {
    for (const bool deletion : {false, true}) {
        SCOPED_TRACE(deletion ? "deletion" : "sign-out");
        SessionTestBed bed;
        ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 8));
        bed.driver->Frames(1);
        if (deletion) {
            bed.session()->DeactivateAccount();
        } else {
            bed.session()->SignOut();
        }
        // No frame has run since the call, so the panel must be down already and not only once the
        // login scene is up.
        EXPECT_FALSE(bed.driver->IsActive(kLoading));
        ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
        EXPECT_EQ(bed.server.RequestCount(), 0u);
        // The same stored text that a refused refresh leaves for a signed-in player.
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
        // A guest has no Firebase sign-out to make, whereas a signed-in player whose refresh is
        // refused gets one.
        EXPECT_EQ(bed.firebase->signOutCount(), 0);
    }
}

}  // namespace
