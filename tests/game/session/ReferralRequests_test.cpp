// The referral calls of the login screen and the banner list.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/session/DatabaseManager.h"
#include "tests/game/session/SignedInSession.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::SessionTestBed;

namespace {

using ReferralRequests = gw::test::SignedInSession;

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

TEST_F(ReferralRequests, ABannerConnectionErrorSoundsTheErrorClipTwice) {
    bed.server.Route("GET", "//banners", FakeReply::Dropped());
    const size_t errors = bed.driver->audio().PlayCount("error");
    session->GetListBanner();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Shown("NetworkErrorPanel"));
    EXPECT_EQ(bed.driver->audio().PlayCount("error"), errors + 2);
}

TEST(ReferralCode, TheRandomCodeIsAskedWithNobodySignedInAndItsLoadingPanelComesDown) {
    SessionTestBed bed;
    ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.session() != nullptr; }, 1));
    bed.driver->Frames(1);
    bed.server.Route("GET", "/referral/get-random", FakeReply::Json(200, R"({"data":"QW7E"})"));
    bed.session()->GetTopRefCode();
    ASSERT_TRUE(bed.RunUntilRequests("/referral/get-random", 1));
    const auto request = bed.RequestsTo("/referral/get-random")[0];
    EXPECT_EQ(SessionTestBed::GameHeaderNames(request),
              (std::vector<std::string>{"Authorization", "x-app-version", "x-device-platform"}));
    ASSERT_TRUE(
        bed.driver->RunUntil([&] { return !bed.driver->IsActive("DatabaseManager/SessionCanvas/LoadingPanel"); }, 2));
}

}  // namespace
