// The referral calls of the login screen and the banner list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/session/DatabaseManager.h"
#include "tests/game/session/SignedInSession.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::SessionTestBed;

namespace {

using ReferralRequests = gw::test::SignedInSession;

// Sends the session's referral and banner calls to scripted answers and checks the panel, message,
// sound or headers that follow. Most tests start from the shared signed-in fixture, set a route,
// make the call and wait until it has settled. A 440 brings up the account panel only for a call
// that handles it; otherwise its message goes to the information panel like that of an ordinary
// refusal. The last test builds its own bed, because the random code must also work with nobody
// signed in.
TEST_F(ReferralRequests, TheRandomCodeHandles440AndTheCheckAndBannersDoNot) {
    struct Case {
        const char* name;
        std::function<void(DatabaseManager&)> call;
        const char* method;
        const char* path;
        const char* panel;
    };
    const Case cases[] = {
        {"random code", [](DatabaseManager& d) { d.GetTopRefCode(); }, "GET", "/referral/get-random", "AccountCollidePanel"},
        {"banners", [](DatabaseManager& d) { d.GetListBanner(); }, "GET", "//banners", "InfoPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route(c.method, c.path, FakeReply::Json(440, R"({"message":"Elsewhere"})"));
        c.call(*session);
        EXPECT_TRUE(LoadingUp());
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Shown(c.panel));
    }
    HidePanels();
    bed.server.Route("POST", "/referral/validation", FakeReply::Json(440, R"({"message":"Elsewhere"})"));
    session->CheckRefValidator("AB12");
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Shown("InfoPanel"));
    EXPECT_EQ(Information(), "Elsewhere");
}

TEST_F(ReferralRequests, TheReferredPlayersCallEndsEachAnswerAsTheFrameSays) {
    struct Case {
        const char* name;
        // Answers given in turn, one to a request. The 401 row has two, the refusal and the answer
        // to the repeat, so its length is also the number of requests to expect.
        std::vector<FakeReply> replies;
        const char* panel;  // or none
        const char* message = "";
    };
    // The message column is compared only in rows that expect InfoPanel. A success that cannot be
    // parsed has no message to show, so its text is empty.
    const Case cases[] = {
        {"connection error", {FakeReply::Dropped()}, "NetworkErrorPanel"},
        {"426", {FakeReply::Json(426, "{}")}, "ForceUpdatePanel"},
        {"503", {FakeReply::Json(503, "{}")}, "MaintenancePanel"},
        {"502", {FakeReply::Json(502, "{}")}, "ServerProblemPanel"},
        {"440", {FakeReply::Json(440, R"({"message":"Elsewhere"})")}, "AccountCollidePanel"},
        {"a refusal shows the message", {FakeReply::Json(400, R"({"message":"No page 9"})")}, "InfoPanel", "No page 9"},
        {"success that is no JSON", {FakeReply::Json(200, "<html>")}, "InfoPanel", ""},
        {"401 refreshes and repeats",
         {FakeReply::Json(401, R"({"message":"Expired"})"), FakeReply::Json(200, R"({"data":[],"meta":{"page":1}})")},
         nullptr},
        {"success", {FakeReply::Json(200, R"({"data":[{"gameId":"9","username":"Bo"}],"meta":{"page":2}})")}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route("GET", "/referral/reffered-user", c.replies);
        // The request log runs on across the rows, so each row waits for its own answers on top of
        // this count.
        const size_t before = bed.RequestsTo("/referral/reffered-user").size();
        session->GetListReferral(2, 10);
        EXPECT_TRUE(LoadingUp());
        ASSERT_TRUE(bed.RunUntilRequests("/referral/reffered-user", before + c.replies.size()));
        ASSERT_TRUE(RunUntilSettled());
        // All six panels are checked, so a second panel fails too. A null panel means that none
        // may show, and it is tested first because no std::string may be built from null.
        for (const char* panel : {"InfoPanel", "NetworkErrorPanel", "MaintenancePanel", "ForceUpdatePanel",
                                  "ServerProblemPanel", "AccountCollidePanel"})
            EXPECT_EQ(Shown(panel), c.panel && std::string(panel) == c.panel) << panel;
        if (c.panel && std::string(c.panel) == "InfoPanel") {
            EXPECT_EQ(Information(), c.message);
        }
        // The page value is sent as a space and the number, percent-encoded, so page 2 becomes
        // %202. Every row asks for the same page and limit, which lets the whole log be checked
        // each time.
        for (const auto& sent : bed.RequestsTo("/referral/reffered-user"))
            EXPECT_EQ(sent.target, "/referral/reffered-user?limit=10&page=%202");
    }
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 2u) << "the sign-in's and the one 401's";
}

TEST_F(ReferralRequests, ABannerConnectionErrorSoundsTheErrorClipTwice) {
    bed.server.Route("GET", "//banners", FakeReply::Dropped());
    const size_t errors = bed.driver->audio().PlayCount("error");
    session->GetListBanner();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Shown("NetworkErrorPanel"));
    // A dropped user-record call sounds this clip once; the banner call sounds it twice, counted
    // from what was heard before the call.
    EXPECT_EQ(bed.driver->audio().PlayCount("error"), errors + 2);
}

TEST(ReferralCode, TheRandomCodeIsAskedWithNobodySignedInAndItsLoadingPanelComesDown) {
    SessionTestBed bed;
    // Waits only for the session to exist, not for a sign-in or a scene.
    ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.session() != nullptr; }, 1));
    bed.driver->Frames(1);
    bed.server.Route("GET", "/referral/get-random", FakeReply::Json(200, R"({"data":"QW7E"})"));
    bed.session()->GetTopRefCode();
    ASSERT_TRUE(bed.RunUntilRequests("/referral/get-random", 1));
    const auto request = bed.RequestsTo("/referral/get-random")[0];
    // The set has neither an access nor a refresh token, which fits a call made before anyone has
    // signed in.
    EXPECT_EQ(SessionTestBed::GameHeaderNames(request),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-platform"}));
    ASSERT_TRUE(
        bed.driver->RunUntil([&] { return !bed.driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel"); }, 2));
}

}  // namespace
