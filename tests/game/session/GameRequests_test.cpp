// Each call of the field, account, referral, inbox, wallet and event families once on the wire:
// method, target as sent, form in order, header set in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/net/JsonNode.h"
#include "engine/platform/Preferences.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/session/SignedInSession.h"

using namespace gushwell;
using gw::test::SessionTestBed;

namespace {

using Names = std::vector<std::string>;
// The lists are compared as vectors, so the order counts as well as the names. This one, for calls
// made as the signed-in player, carries both tokens.
const Names kSession = {"Authorization",     "x-app-version", "x-device-id",    "x-device-platform",
                        "x-device-type",     "x-access-token", "x-refresh-token"};
// Has the device name where the session set has the access token. Of the calls below only the
// sign-out uses it.
const Names kTokenCall = {"Authorization", "x-app-version", "x-device-id",    "x-device-platform",
                          "x-device-type", "x-device-name", "x-refresh-token"};
// The device headers without either token, as the referral check sends them.
const Names kAnonymous = {"Authorization", "x-app-version", "x-device-id", "x-device-platform", "x-device-type"};
const Names kMinimal = {"Authorization", "x-app-version", "x-device-platform"};

using GameRequests = gw::test::SignedInSession;

// Every call runs on the same session, one after the other, so none of them may end it or leave a
// request behind that the next would take for its own.
TEST_F(GameRequests, EachCallSendsItsTargetFormAndHeaderSet) {
    // The pump purchase reads the field's uid from here. The slash in it shows that the form
    // escapes the value: field/7 is sent as field%2F7.
    session->regionData = gw::JsonNode::Parse(R"({"uid":"field/7","name":"Dunes"})").root;
    struct Case {
        const char* name;
        std::function<void(DatabaseManager&)> call;
        const char* method;
        const char* target;
        const char* body;
        // Points at one of the shared lists above instead of copying it into each case.
        const Names* headers;
    };
    // Targets and forms are the exact text sent. A space becomes %20 in a target but + in a form,
    // so "north 1/a" gives north%201%2Fa and "Big Oil" gives Big+Oil; the & in "f&9" becomes %26
    // and cannot start a new field. The double slash before banners, the %20 before the referral
    // page number and the limit standing ahead of that page are expected as they stand, so tidying
    // them in the session fails here. An empty memo is still sent as memo=.
    const Case cases[] = {
        {"field list", [](DatabaseManager& d) { d.GetMiningRegion(); }, "GET", "/fields/list", "", &kSession},
        {"open a field", [](DatabaseManager& d) { d.OpenGetMiningRegion("north 1/a", "Mining 2"); }, "GET",
         "/fields/north%201%2Fa", "", &kSession},
        {"buy a field", [](DatabaseManager& d) { d.BuyBuilding("3", "f&9"); }, "POST", "/fields/v5/buy", "uid=f%269",
         &kSession},
        {"pump shop", [](DatabaseManager& d) { d.GetBuyMachine("sea"); }, "GET", "/pumps/?territory=sea", "",
         &kSession},
        {"buy a pump", [](DatabaseManager& d) { d.BuyMachine(0, "offer 7"); }, "POST", "/pumps/v5/buy/offer%207",
         "location=0&userFieldUid=field%2F7", &kSession},
        {"pump action", [](DatabaseManager& d) { d.UpdateMachineCondition("p/1", "overhaul"); }, "POST",
         "/pumps/v5/overhaul/p%2F1", "", &kSession},
        {"sign-out", [](DatabaseManager& d) { d.SignOut(); }, "POST", "/auth/signout", "", &kTokenCall},
        {"deletion", [](DatabaseManager& d) { d.DeactivateAccount(); }, "POST", "/users/delete",
         "reason=Delete+Account+Game", &kSession},
        {"Google binding", [](DatabaseManager& d) { d.ReqBindGoogle("id.tok"); }, "POST", "/users/bind/google",
         "OAuthToken=id.tok", &kSession},
        {"name change", [](DatabaseManager& d) { d.SaveChangeUsername("Big Oil", true); }, "POST",
         "/users/update-username", "username=Big+Oil", &kSession},
        {"random referral code", [](DatabaseManager& d) { d.GetTopRefCode(); }, "GET", "/referral/get-random", "",
         &kMinimal},
        {"referral check", [](DatabaseManager& d) { d.CheckRefValidator("AB12"); }, "POST", "/referral/validation",
         "referralCode=AB12", &kAnonymous},
        {"referred players", [](DatabaseManager& d) { d.GetListReferral(2, 10); }, "GET",
         "/referral/reffered-user?limit=10&page=%202", "", &kSession},
        {"banners", [](DatabaseManager& d) { d.GetListBanner(); }, "GET", "//banners", "", &kSession},
        {"unread flag", [](DatabaseManager& d) { d.GetUnreadCountMessage(); }, "GET", "/inbox/feature", "", &kSession},
        {"inbox page", [](DatabaseManager& d) { d.GetListMessage(3, 10); }, "GET", "/inbox/?page=3&limit=10", "",
         &kSession},
        {"open a message", [](DatabaseManager& d) { d.OpenMessage("m 1/2"); }, "GET", "/inbox/open?messageUid=m%201%2F2",
         "", &kSession},
        {"claim", [](DatabaseManager& d) { d.ClaimInbox("m-1"); }, "POST", "/inbox/claim-attachment-v5",
         "messageUid=m-1", &kSession},
        {"payout settings", [](DatabaseManager& d) { d.GetNetworkFee(); }, "GET", "/cashouts/setting/", "", &kSession},
        {"TOTP binding", [](DatabaseManager& d) { d.GetBindTOTP(); }, "GET", "/users/bind/totp", "", &kSession},
        {"payout", [](DatabaseManager& d) { d.CreatePayoutsBalance("0xW&1", "", "123 456"); }, "POST", "/cashouts/v5",
         "walletAddress=0xW%261&network=SOL&memo=&totp=123+456", &kSession},
        {"payout history", [](DatabaseManager& d) { d.GetPayoutsHistory(3, 10); }, "GET",
         "/cashouts/history/?page=3&limit=10", "", &kSession},
        {"deposit check", [](DatabaseManager& d) { d.DepositUSDTAuto("SOL"); }, "POST", "/deposit/v5/SOL?network=SOL",
         "", &kSession},
        {"deposit history", [](DatabaseManager& d) { d.GetDepositHistory(2, 6); }, "GET", "/deposit/?page=2&limit=6", "",
         &kSession},
        {"deposit watch", [](DatabaseManager& d) { d.ListenerDeposit("BSC"); }, "POST",
         "/deposit/v5/start-listener/?network=BSC", "", &kSession},
        {"event progress", [](DatabaseManager& d) { d.GetEventProgress("ev 1"); }, "GET", "/points/ev%201", "",
         &kSession},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        // Taken before the call, as the request is picked out by its place after this count.
        const size_t before = bed.server.RequestCount();
        c.call(*session);
        const gw::test::RecordedRequest request = RunUntilNext(before);
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(SessionTestBed::GameHeaderNames(request), *c.headers);
        // The same bearer goes with every call, those without player tokens included, so it does
        // not identify the player.
        EXPECT_EQ(request.Header("Authorization"), std::string("Bearer ") + SessionTestBed::kBearer);
        // Checked only where the header was sent; whether it should be there has already been
        // settled by the comparison of names.
        if (request.HasHeader("x-access-token")) {
            EXPECT_EQ(request.Header("x-access-token"), "access-1");
        }
        // The token calls send what is stored, the session what it holds: both "refresh-1" here.
        if (request.HasHeader("x-refresh-token")) {
            EXPECT_EQ(request.Header("x-refresh-token"), "refresh-1");
        }
        // The call has to be finished before the next case starts, or its answer could act on the
        // panels and counts of that case.
        ASSERT_TRUE(RunUntilSettled(3)) << "every answered call takes the loading panel down";
        // Counted after settling, so a repeat or a refresh set off by the answer would be noticed
        // too.
        EXPECT_EQ(bed.server.RequestCount(), before + 1) << "one request per call";
    }
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "refresh-1") << "no refusal above signed the player out";
}

}  // namespace
