// The account panel's Google binding, from its button: the Google and
// Firebase chain ending with the session's binding request.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/auth/AuthBind.h"
#include "tests/game/session/SignedInSession.h"

using namespace gushwell;
using gw::GoogleSignInResult;
using gw::test::FakeReply;

namespace {

// A distinctive text, so that the search of the log at the end of the binding test cannot match
// anything else.
constexpr const char* kFirebaseToken = "firebase-bind-5d2";

// Signs in first through the base fixture, then drives the binding from the account panel. The
// Google and Firebase steps answer from scripted queues, while the binding request goes to the
// test server.
struct GoogleBind : gw::test::SignedInSession {
    static constexpr const char* kButton = "Canvas/UIUserManager/accountPanel/Pages/profilePage/googleBindBtn";
    static constexpr const char* kBound = "Canvas/UIUserManager/accountPanel/Pages/profilePage/googleBindConnected";
    AuthBind* bind = nullptr;

    // Static, because the constructor needs the result before the base class exists. It takes the
    // base options, with their signed-in state, and sets only the environment entry.
    static gw::test::SessionTestBedOptions Options() {
        auto options = SignedInSession::Options();
        options.extraEnv = "GOOGLE_WEB_CLIENT_ID=bind-client.example";
        return options;
    }
    GoogleBind() : SignedInSession(Options()) {}

    void SetUp() override {
        SignedInSession::SetUp();
        // The account panel's, with the deployment's client id.
        bind = bed.driver->Find<AuthBind>("Canvas/UIUserManager");
        ASSERT_NE(bind, nullptr);
    }
    bool Set(const char* path) const { return bed.driver->Find(path)->activeSelf(); }
    // The header button opens the account panel, which holds the bind button. A failed assertion
    // in here leaves only this helper, not the test that called it.
    void TapBind() {
        gw::Ui::Click(bed.driver->Find("Canvas/UIUserManager/Header/AccountButton"));
        ASSERT_EQ(gw::Ui::Click(bed.driver->Find(kButton)), gw::Ui::Result::Done);
    }
    // Queues one answer for each outside step: the Google sign-in, the Firebase sign-in and the
    // Firebase token. One tap uses up one set, so call this before each tap.
    void QueueOutsideSteps() {
        bed.google->QueueResult(GoogleSignInResult::Completed({"g-2", "ann@example.com", "Ann", "google-bind-1"}));
        bed.firebase->QueueSignIn(gw::ScriptedOutcome<gw::FirebaseUserInfo>::Succeeded({"fb-2", "ann@example.com", "Ann"}));
        bed.firebase->QueueToken(gw::ScriptedOutcome<std::string>::Succeeded(kFirebaseToken));
    }
    size_t GoogleSignOuts() const {
        const auto& calls = bed.google->calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.name == "SignOut"; });
    }
};

TEST_F(GoogleBind, TheFirebaseTokenIsBoundAndARefusalSignsGoogleOut) {
    ASSERT_EQ(bind->data.Get(), session);
    ASSERT_EQ(bind->configuration->webClientId, "bind-client.example");
    struct Case {
        const char* name;
        FakeReply reply;
        const char* shown;
        int isGoogle;
        size_t signOuts;
    };
    // The order of the rows matters. The sign-out count runs on across them: the refusal adds one
    // and the successful binding adds none, so both expect 1. The binding also has to come last,
    // because it hides the button that TapBind clicks.
    const Case cases[] = {
        {"refused", FakeReply::Json(409, R"({"message":"Already bound elsewhere"})"), "Already bound elsewhere", 0, 1},
        {"bound", FakeReply::Json(200, R"({"message":"Google account bound"})"), "Google account bound", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HidePanels();
        bed.server.Route("POST", "/users/bind/google", c.reply);
        QueueOutsideSteps();
        const size_t before = bed.server.RequestCount();
        TapBind();
        EXPECT_TRUE(LoadingUp());
        const auto sent = RunUntilNext(before);
        EXPECT_EQ(sent.path, "/users/bind/google");
        // The server gets the Firebase token, not the Google token "google-bind-1" that the first
        // step returned.
        EXPECT_EQ(sent.body, gw::Url::EncodeForm({{"OAuthToken", kFirebaseToken}}));
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(Information(), c.shown);
        EXPECT_EQ(gw::PlayerPrefs::GetInt("isGoogle"), c.isGoogle);
        EXPECT_EQ(GoogleSignOuts(), c.signOuts);
        // The profile page shows the binding: the mark in place of the button.
        EXPECT_EQ(Set(kBound), c.isGoogle == 1);
        EXPECT_EQ(Set(kButton), c.isGoogle != 1);
    }
    EXPECT_FALSE(bed.log.Contains(kFirebaseToken));
}

TEST_F(GoogleBind, AGoogleCancelEndsTheChainBeforeAnyRequest) {
    bed.google->QueueResult(GoogleSignInResult::Cancelled());
    const size_t before = bed.server.RequestCount();
    bind->SignInWithGoogle();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Information(), "Canceled login");
    // A few more frames, so that a request sent late would still be counted.
    bed.driver->Frames(3);
    EXPECT_EQ(bed.server.RequestCount(), before);
}

TEST_F(GoogleBind, TheGuestRunsTheOutsideStepsAndSendsNothing) {
    // Changed after the normal sign-in, so the account panel is in place and only the session's id
    // says guest.
    session->id = DatabaseManager::kGuestId;
    QueueOutsideSteps();
    const size_t before = bed.server.RequestCount();
    TapBind();
    ASSERT_TRUE(RunUntilSettled());
    // The token is the last outside step, so one request for it shows that the chain ran to its
    // end before the guest was turned away with the demo panel.
    EXPECT_EQ(bed.firebase->tokenRequests().size(), 1u);
    EXPECT_TRUE(bed.driver->IsActive("Canvas/UIUserManager/demoPanel"));
    bed.driver->Frames(3);
    EXPECT_EQ(bed.server.RequestCount(), before);
}

}  // namespace
