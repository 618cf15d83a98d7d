#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/DesktopFirebaseAuth.h"
#include "engine/services/ScriptedFirebaseAuth.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace gw;
using gw::test::ServicesFixture;
using gw::test::ServicesTest;

namespace {

const FirebaseUserInfo kUser{"firebase-uid", "player@example.com", "Player"};

// The game's chain: credential sign-in, then the user's ID token with a forced
// refresh, each waited for once a frame.
struct Chain : Component {
    std::vector<std::string> steps;
    std::string token;

    Task Run(std::string idToken) {
        auto signIn = FirebaseAuth::DefaultInstance().SignInWithCredentialAsync(GoogleCredential(idToken));
        co_await WaitFor(signIn);
        steps.push_back(Describe(signIn->status()) + "@" + std::to_string(Time::frameCount()));
        if (!signIn->IsCompletedSuccessfully()) co_return;
        auto request = signIn->result()->TokenAsync(true);
        co_await WaitFor(request);
        steps.push_back(Describe(request->status()) + "@" + std::to_string(Time::frameCount()));
        if (request->IsCompletedSuccessfully()) token = request->result();
        if (request->IsFaulted()) steps.push_back(request->error());
    }

    static std::string Describe(OperationStatus s) {
        switch (s) {
            case OperationStatus::Succeeded: return "done";
            case OperationStatus::Cancelled: return "cancelled";
            case OperationStatus::Faulted: return "faulted";
            default: return "pending";
        }
    }
};

TEST(ScriptedFirebaseAuth, SignInEndsInEachStateOnALaterFrame) {
    const std::vector<ScriptedOutcome<FirebaseUserInfo>> outcomes = {
        ScriptedOutcome<FirebaseUserInfo>::Succeeded(kUser),
        ScriptedOutcome<FirebaseUserInfo>::Cancelled(),
        ScriptedOutcome<FirebaseUserInfo>::Faulted("An internal error has occurred."),
    };
    for (const auto& outcome : outcomes) {
        SCOPED_TRACE(Chain::Describe(outcome.status));
        ServicesFixture t;
        auto* auth = t.services.SetFirebaseAuth(std::make_unique<ScriptedFirebaseAuth>());
        auth->QueueSignIn(outcome);
        auto op = auth->SignInWithCredentialAsync(GoogleCredential("google-id-token"));
        EXPECT_FALSE(op->IsCompleted());
        t.driver.Frames(1);
        EXPECT_TRUE(op->IsCompleted()) << "completed for any end state";
        EXPECT_EQ(op->status(), outcome.status);
        EXPECT_EQ(op->IsCompletedSuccessfully(), outcome.status == OperationStatus::Succeeded);
        EXPECT_EQ(op->IsCanceled(), outcome.status == OperationStatus::Cancelled);
        EXPECT_EQ(op->IsFaulted(), outcome.status == OperationStatus::Faulted);
        EXPECT_EQ(op->error(), outcome.error);
        if (op->IsCompletedSuccessfully()) {
            EXPECT_EQ(op->result()->uid(), "firebase-uid");
            EXPECT_EQ(auth->CurrentUser(), op->result());
        } else {
            EXPECT_EQ(op->result(), nullptr);
            EXPECT_EQ(auth->CurrentUser(), nullptr);
        }
    }
}

TEST(ScriptedFirebaseAuth, ATaskWaitsThroughSignInAndTokenWhateverTheTokenOutcome) {
    struct Case {
        ScriptedOutcome<std::string> token;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {ScriptedOutcome<std::string>::Succeeded("firebase-id-token"), {"done@1", "done@2"}},
        {ScriptedOutcome<std::string>::Cancelled(), {"done@1", "cancelled@2"}},
        {ScriptedOutcome<std::string>::Faulted("TOKEN_EXPIRED"), {"done@1", "faulted@2", "TOKEN_EXPIRED"}},
    };
    for (const auto& c : cases) {
        ServicesFixture t;
        auto* auth = t.services.SetFirebaseAuth(std::make_unique<ScriptedFirebaseAuth>());
        auth->QueueSignIn(ScriptedOutcome<FirebaseUserInfo>::Succeeded(kUser));
        auth->QueueToken(c.token);
        auto* chain = GameObject::Create("Chain")->AddComponent<Chain>();
        chain->StartTask(chain->Run("google-id-token"));
        t.driver.Frames(4);
        EXPECT_EQ(chain->steps, c.steps);
        EXPECT_EQ(chain->token, c.token.value);
        ASSERT_EQ(auth->credentials().size(), 1u);
        EXPECT_EQ(auth->credentials()[0].provider, "google.com");
        EXPECT_EQ(auth->credentials()[0].idToken, "google-id-token");
        EXPECT_EQ(auth->credentials()[0].accessToken, "");
        EXPECT_EQ(auth->tokenRequests(), std::vector<bool>{true});
    }
}

TEST_F(ServicesTest, UnansweredOperationsWaitAndSignOutEndsTheUser) {
    auto* auth = services.SetFirebaseAuth(std::make_unique<ScriptedFirebaseAuth>());
    auto op = auth->SignInWithCredentialAsync(GoogleCredential("t"));
    driver.Frames(3);
    EXPECT_FALSE(op->IsCompleted());
    EXPECT_EQ(auth->waitingSignIns(), 1u);
    auth->QueueSignIn(ScriptedOutcome<FirebaseUserInfo>::Succeeded(kUser));
    EXPECT_FALSE(op->IsCompleted());
    driver.Frames(1);
    ASSERT_TRUE(op->IsCompletedSuccessfully());
    auto user = auth->CurrentUser();

    auth->SignOut();
    EXPECT_EQ(auth->CurrentUser(), nullptr);
    EXPECT_EQ(auth->signOutCount(), 1);

    // The game keeps its user; once its client is gone, a token request faults.
    services.SetFirebaseAuth(std::make_unique<ScriptedFirebaseAuth>());
    driver.Frames(1);
    auto token = user->TokenAsync(false);
    EXPECT_TRUE(token->IsFaulted());
}

TEST_F(ServicesTest, TheDesktopSignInWithoutAnApiKeyFaultsOnALaterFrame) {
    auto& auth = FirebaseAuth::DefaultInstance();
    ASSERT_NE(dynamic_cast<DesktopFirebaseAuth*>(&auth), nullptr);
    auto op = auth.SignInWithCredentialAsync(GoogleCredential("google-id-token"));
    EXPECT_FALSE(op->IsCompleted());
    driver.Frames(1);
    EXPECT_TRUE(op->IsFaulted());
    EXPECT_NE(op->error().find("FIREBASE_API_KEY"), std::string::npos);
    EXPECT_EQ(auth.CurrentUser(), nullptr);
    auth.SignOut();
}

}  // namespace
