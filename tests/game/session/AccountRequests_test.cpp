// Sign-out, deletion, Google binding and the name change: the status text
// decides the sign-outs, the binding signs out of Google on every failure.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/session/SignedInSession.h"

using namespace gushwell;
using gw::test::FakeReply;

namespace {

using AccountRequests = gw::test::SignedInSession;

size_t GoogleSignOuts(const gw::ScriptedGoogleSignInClient& google) {
    size_t n = 0;
    for (const auto& call : google.calls()) n += call.name == "SignOut";
    return n;
}

TEST_F(AccountRequests, SignOutIsDecidedByTheStatusTextNotTheHttpResult) {
    struct Case {
        const char* name;
        FakeReply reply;
        bool signsOut;
    };
    const Case cases[] = {
        {"200 with status error", FakeReply::Json(200, R"({"status":"error","message":"Try again"})"), false},
        {"401 is no refresh", FakeReply::Json(401, R"({"status":"error","message":"Expired"})"), false},
        {"not JSON", FakeReply::Json(200, "<html>"), false},
        {"400 with status success", FakeReply::Json(400, R"({"status":"success","message":"Bye"})"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route("POST", "/auth/signout", c.reply);
        const size_t alerts = bed.driver->audio().PlayCount("alert");
        session->SignOut();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.driver->audio().PlayCount("alert") > alerts; }, 3))
            << "the message is shown whatever the outcome";
        bed.driver->Frames(1);
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), c.signsOut ? "508287" : "refresh-1");
        if (!c.signsOut) {
            EXPECT_TRUE(Shown("InfoPanel"));
            EXPECT_FALSE(LoadingUp());
            continue;
        }
        EXPECT_EQ(bed.session(), nullptr) << "the session ends with the sign-out";
        EXPECT_EQ(bed.firebase->signOutCount(), 1);
        EXPECT_EQ(GoogleSignOuts(*bed.google), 0u) << "an e-mail account has no Google sign-out";
        EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 0);
        ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
    }
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 1u) << "only the sign-in refreshed";
}

TEST_F(AccountRequests, DeletionShowsTheMessageFor1Point2SecondsThenSignsOutOfGoogleToo) {
    gw::PlayerPrefs::SetInt("isGoogle", 1);
    bed.server.Route("POST", "/users/delete", FakeReply::Json(200, R"({"status":"success","message":"Deleted"})"));
    session->DeactivateAccount();
    ASSERT_TRUE(bed.driver->RunUntil([&] { return Shown("InfoPanel"); }, 3));
    EXPECT_EQ(Information(), "Deleted");
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
    EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 0);
    EXPECT_EQ(GoogleSignOuts(*bed.google), 1u);
    bed.driver->Advance(1.1);
    EXPECT_TRUE(LoadingUp());
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
    ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
}

TEST_F(AccountRequests, BindingStoresTheFlagOnSuccessAndSignsOutOfGoogleOnEveryFailure) {
    struct Case {
        const char* name;
        FakeReply reply;
        const char* panel;
        size_t errorClips;
    };
    const Case cases[] = {
        {"connection error", FakeReply::Dropped(), "NetworkErrorPanel", 2},
        {"503", FakeReply::Json(503, "{}"), "MaintenancePanel", 0},
        {"440 is a failure", FakeReply::Json(440, R"({"message":"Taken"})"), "InfoPanel", 0},
        {"success", FakeReply::Json(200, R"({"message":"Bound"})"), "InfoPanel", 0},
    };
    size_t signOuts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        const bool success = std::string(c.name) == "success";
        bed.server.Route("POST", "/users/bind/google", c.reply);
        const size_t errors = bed.driver->audio().PlayCount("error");
        session->ReqBindGoogle("id.tok");
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_EQ(bed.driver->audio().PlayCount("error") - errors, c.errorClips);
        signOuts += success ? 0 : 1;
        EXPECT_EQ(GoogleSignOuts(*bed.google), signOuts);
        EXPECT_EQ(session->isGoogle, success);
        EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), success ? 1 : 0);
    }
    EXPECT_EQ(Information(), "Bound");
    EXPECT_EQ(bed.firebase->signOutCount(), 0);
}

TEST_F(AccountRequests, ANameChangeTakesTheAskedNameOnlyOnSuccess) {
    bed.server.Route("POST", "/users/update-username",
                     {FakeReply::Json(422, R"({"message":"Name taken"})"), FakeReply::Json(200, "{}")});
    session->SaveChangeUsername("Rig Boss", true);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Information(), "Name taken");
    EXPECT_EQ(session->username, "Pumper");
    session->SaveChangeUsername("Rig Boss", false);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->username, "Rig Boss");
}

}  // namespace
