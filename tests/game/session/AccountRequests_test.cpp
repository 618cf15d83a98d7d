// Sign-out, deletion, Google binding and the name change: the status text
// decides the sign-outs, the binding signs out of Google on every failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "game/session/DatabaseManager.h"
#include "tests/game/session/SignedInSession.h"

using namespace gushwell;
using gw::test::FakeReply;

namespace {

using AccountRequests = gw::test::SignedInSession;

// Counts the SignOut entries in the scripted client's call log; each comparison adds 0 or 1. The
// log keeps growing for the whole test, so a loop over several cases has to compare against a
// running total, not against 0 or 1.
size_t GoogleSignOuts(const gw::ScriptedGoogleSignInClient& google) {
    size_t n = 0;
    for (const auto& call : google.calls()) n += call.name == "SignOut";
    return n;
}

// The cases run on one signed-in session, so the order matters: every refusal comes first and
// leaves the session usable, and the one answer that signs out is last. The pairs are crossed on
// purpose: a 200 with status error keeps the player, a 400 with status success signs out, and a
// 440 keeps the player even though its text says success.
TEST_F(AccountRequests, SignOutIsDecidedByTheStatusTextNotTheHttpResult) {
    struct Case {
        const char* name;
        FakeReply reply;
        bool signsOut;
        // Read only when the player stays signed in. The default fits every refusal but the 440,
        // which names its own panel.
        const char* panel = "InfoPanel";
    };
    const Case cases[] = {
        {"200 with status error", FakeReply::Json(200, R"({"status":"error","message":"Try again"})"), false},
        {"401 is no refresh", FakeReply::Json(401, R"({"status":"error","message":"Expired"})"), false},
        {"not JSON", FakeReply::Json(200, "<html>"), false},
        {"440 comes before the status text", FakeReply::Json(440, R"({"status":"success","message":"Bye"})"), false,
         "AccountCollidePanel"},
        {"400 with status success", FakeReply::Json(400, R"({"status":"success","message":"Bye"})"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes down what the previous case left up, so that a panel found later was opened by
        // this case's answer.
        HidePanels();
        bed.server.Route("POST", "/auth/signout", c.reply);
        // Play counts add up over the test, so the wait below looks for an increase rather than a
        // fixed number.
        const size_t alerts = bed.driver->audio().PlayCount("alert");
        session->SignOut();
        ASSERT_TRUE(bed.driver->RunUntil([&] { return bed.driver->audio().PlayCount("alert") > alerts; }, 3))
            << "the message is shown whatever the outcome";
        bed.driver->Frames(1);
        // A sign-out leaves the text 508287 under auth-token, while a refusal leaves the stored
        // refresh token as it was.
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), c.signsOut ? "508287" : "refresh-1");
        if (!c.signsOut) {
            EXPECT_TRUE(Shown(c.panel));
            EXPECT_FALSE(LoadingUp());
            // The checks below hold only for the case that ends the session.
            continue;
        }
        EXPECT_EQ(bed.session(), nullptr) << "the session ends with the sign-out";
        EXPECT_EQ(bed.firebase->signOutCount(), 1);
        EXPECT_EQ(GoogleSignOuts(*bed.google), 0u) << "an e-mail account has no Google sign-out";
        EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 0);
        ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
    }
    // A count of 2 here would mean that the 401 case had asked for a new token.
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 1u) << "only the sign-in refreshed";
}

// The clean-up and the scene change are separate steps. The token, the flag and the Google
// sign-out are checked as soon as the message is up, before any time is advanced; only the move to
// LoginMenu waits out the 1.2 seconds.
TEST_F(AccountRequests, DeletionShowsTheMessageFor1Point2SecondsThenSignsOutOfGoogleToo) {
    // Marks the account as bound to Google, which is what makes this sign-out reach the Google
    // client. The sign-out test above leaves the flag unset and expects no such call.
    gw::PlayerPrefs::SetInt("isGoogle", 1);
    bed.server.Route("POST", "/users/delete", FakeReply::Json(200, R"({"status":"success","message":"Deleted"})"));
    session->DeactivateAccount();
    ASSERT_TRUE(bed.driver->RunUntil([&] { return Shown("InfoPanel"); }, 3));
    EXPECT_EQ(Information(), "Deleted");
    EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "508287");
    EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), 0);
    EXPECT_EQ(GoogleSignOuts(*bed.google), 1u);
    // Stops just short of the 1.2 seconds: the loading panel must still be up and the scene
    // unchanged. A shorter delay in the session would fail here.
    bed.driver->Advance(1.1);
    EXPECT_TRUE(LoadingUp());
    EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
    ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 4));
}

// The three refusals share one session, which must survive each of them. As with the sign-out, a
// 440 wins over a status text of success, and a 401 is shown as an ordinary message instead of
// starting a refresh.
TEST_F(AccountRequests, DeletionKeepsThePlayerSignedInOnAnyOtherAnswerAndNeverRefreshes) {
    struct Case {
        const char* name;
        FakeReply reply;
        const char* panel;
        // Null means that the text is not compared, as for the 440, whose panel is not the
        // InfoPanel.
        const char* message;
    };
    const Case cases[] = {
        {"200 with status error", FakeReply::Json(200, R"({"status":"error","message":"Not now"})"), "InfoPanel",
         "Not now"},
        {"401 is no refresh", FakeReply::Json(401, R"({"status":"error","message":"Expired"})"), "InfoPanel",
         "Expired"},
        {"440 comes before the status text", FakeReply::Json(440, R"({"status":"success","message":"Gone"})"),
         "AccountCollidePanel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route("POST", "/users/delete", c.reply);
        const size_t before = bed.RequestsTo("/users/delete").size();
        session->DeactivateAccount();
        // Waits for this case's own request first, as the recorded requests of earlier cases are
        // still in the list.
        ASSERT_TRUE(bed.RunUntilRequests("/users/delete", before + 1));
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Shown(c.panel));
        if (c.message) {
            EXPECT_EQ(Information(), c.message);
        }
        // Goes past the 1.2 seconds a successful deletion waits, so a sign-out wrongly scheduled
        // by the refusal would have shown itself by now.
        bed.driver->Advance(1.5);
        EXPECT_EQ(bed.session(), session);
        EXPECT_EQ(gw::PlayerPrefs::GetString("auth-token"), "refresh-1");
        EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), "MapMenu");
    }
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 1u) << "only the sign-in refreshed";
}

// All cases bind from the same session, so clip counts, requests and Google sign-outs are compared
// as differences or running totals. Here a 440 is a plain failure with its message in the
// InfoPanel, unlike in sign-out and deletion, and a 401 is refreshed and the call repeated.
TEST_F(AccountRequests, BindingStoresTheFlagOnSuccessAndSignsOutOfGoogleOnEveryFailure) {
    struct Case {
        const char* name;
        // One reply for each request the case should cause, so its length is also the expected
        // number of sends: 2 for the 401 case, 1 for the others.
        std::vector<FakeReply> replies;
        const char* panel;
        size_t errorClips;
        bool success = false;
    };
    // The plain success has to stay last, because the text check after the loop expects its
    // message.
    const Case cases[] = {
        {"connection error", {FakeReply::Dropped()}, "NetworkErrorPanel", 2},
        {"503", {FakeReply::Json(503, "{}")}, "MaintenancePanel", 0},
        {"440 is a failure", {FakeReply::Json(440, R"({"message":"Taken"})")}, "InfoPanel", 0},
        {"401 refreshes and repeats",
         {FakeReply::Json(401, R"({"message":"Expired"})"), FakeReply::Json(200, R"({"message":"Bound again"})")},
         "InfoPanel",
         0,
         true},
        {"success", {FakeReply::Json(200, R"({"message":"Bound"})")}, "InfoPanel", 0, true},
    };
    // Grows by one for each failure: 1, 2 and 3 after the first three cases, then 3 for both
    // successes. A refreshed 401 therefore adds no sign-out.
    size_t signOuts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route("POST", "/users/bind/google", c.replies);
        const size_t errors = bed.driver->audio().PlayCount("error");
        const size_t sends = bed.RequestsTo("/users/bind/google").size();
        session->ReqBindGoogle("id.tok");
        // Waiting for all the sends keeps the 401 case from being judged before its repeat has
        // gone out.
        ASSERT_TRUE(bed.RunUntilRequests("/users/bind/google", sends + c.replies.size()));
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_EQ(bed.driver->audio().PlayCount("error") - errors, c.errorClips);
        signOuts += c.success ? 0 : 1;
        EXPECT_EQ(GoogleSignOuts(*bed.google), signOuts);
        EXPECT_EQ(session->isGoogle, c.success);
        EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), c.success ? 1 : 0);
        // The repeat after a refresh sends the same token.
        for (const auto& sent : bed.RequestsTo("/users/bind/google")) EXPECT_EQ(sent.body, "OAuthToken=id.tok");
        // Undoes the binding in both places it is kept, so that the next case cannot pass on a
        // flag left by this one.
        if (c.success) {
            session->isGoogle = false;
            gw::PlayerPrefs::SetInt("isGoogle", 0);
        }
    }
    EXPECT_EQ(Information(), "Bound");
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 2u) << "the sign-in's and the one 401's";
    // A failed binding drops only the Google account just chosen; the player's own sign-in stays.
    EXPECT_EQ(bed.firebase->signOutCount(), 0);
}

// The route answers 422 first and 200 second. The name must still be Pumper after the refusal, so
// it may not be changed ahead of the answer.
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

TEST_F(AccountRequests, ANameChangeAnswered440ShowsThePanelAndOne401IsRefreshedAndRepeated) {
    bed.server.Route("POST", "/users/update-username", FakeReply::Json(440, R"({"message":"Elsewhere"})"));
    session->SaveChangeUsername("Rig Boss", false);
    ASSERT_TRUE(bed.RunUntilRequests("/users/update-username", 1));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Shown("AccountCollidePanel"));
    // The message Elsewhere that came with the 440 is not shown; the collide panel takes its
    // place.
    EXPECT_FALSE(Shown("InfoPanel"));
    EXPECT_EQ(session->username, "Pumper");

    HidePanels();
    bed.server.Route("POST", "/users/update-username",
                     {FakeReply::Json(401, R"({"message":"Expired"})"), FakeReply::Json(200, "{}")});
    session->SaveChangeUsername("Rig Boss", false);
    // Three in all: the one answered 440 above, the one answered 401 and its repeat, which is
    // sent[2] below.
    ASSERT_TRUE(bed.RunUntilRequests("/users/update-username", 3));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(session->username, "Rig Boss");
    // Neither the 401's message nor the success opens the panel, so the player sees nothing of the
    // refresh.
    EXPECT_FALSE(Shown("InfoPanel"));
    const auto sent = bed.RequestsTo("/users/update-username");
    EXPECT_EQ(sent[2].body, "username=Rig+Boss") << "the repeat sends the same name";
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 2u);
}

}  // namespace
