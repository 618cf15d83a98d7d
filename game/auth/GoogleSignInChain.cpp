/*
 * Carries a Google sign-in through a chain of tasks that ends either in HandOverToken with a
 * Firebase ID token or in EndChain. StartGoogleSignIn turns the client's callback into an
 * operation, WaitGoogleSignIn awaits it, OnAuthenticationFinished picks the branch by outcome, and
 * SignInWithGoogleOnFirebase makes the two Firebase calls. The tasks share the component's
 * configuration, session reference and loading panel hold. Awake has to run before a sign-in,
 * since it builds the configuration.
 */
#include "game/auth/GoogleSignInChain.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/FirebaseAuth.h"
#include "engine/services/PlatformServices.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
std::shared_ptr<gw::GoogleSignInConfiguration> GoogleSignInChain::BuildConfiguration(const std::string& webClientId) {
    auto built = std::make_shared<gw::GoogleSignInConfiguration>();
    built->webClientId = webClientId;
    built->requestEmail = true;
    built->requestIdToken = true;
    return built;
}

void GoogleSignInChain::Awake() { configuration = BuildConfiguration(webClientId); }

// Cancel is an object of the session, not of this component, so it would stay on screen if it were
// not hidden here.
void GoogleSignInChain::OnDestroy() {
    ShowCancel(false);
    loadingPanel_.reset();
}

void GoogleSignInChain::ShowCancel(bool shown) {
    DatabaseManager* session = data.Get();
    if (gw::GameObject* cancel = session ? session->CancelArea.Get() : nullptr) cancel->SetActive(shown);
}

void GoogleSignInChain::ShowAndEnd(const std::string& text) {
    if (auto* session = data.Get()) session->SetShowInformation(text);
    EndChain();
}

// Each path that does not reach HandOverToken has to come through here, or the loading panel stays
// up. Resetting an empty hold, as after a silent start, does nothing.
void GoogleSignInChain::EndChain() {
    ShowCancel(false);
    loadingPanel_.reset();
    if (auto* session = data.Get()) session->HideLoadingPanel();
}

// Unlike EndChain this does not hide the panel: the hold is released before it is destroyed, so
// the panel stays up for the request that follows.
void GoogleSignInChain::HandOffLoadingPanel() {
    if (loadingPanel_) loadingPanel_->Release();
    loadingPanel_.reset();
}

void GoogleSignInChain::SignInWithGoogle() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    OnSignIn();
}

// The hold is claimed before the task starts, so that a sign-in failing at once already finds it
// in place for EndChain.
void GoogleSignInChain::OnSignIn() {
    loadingPanel_.emplace(data.Get());
    if (auto* session = data.Get()) session->ShowLoadingPanel();
    ShowCancel(true);
    StartTask(WaitGoogleSignIn(Variant::Interactive));
}

void GoogleSignInChain::OnSignInSilently() { StartTask(WaitGoogleSignIn(Variant::Silent)); }

void GoogleSignInChain::OnGamesSignIn() { StartTask(WaitGoogleSignIn(Variant::Games)); }

void GoogleSignInChain::OnDisconnect() {
    if (auto* services = gw::PlatformServices::Find()) services->googleSignIn().Disconnect();
}

std::shared_ptr<const GoogleSignInChain::ResultOperation> GoogleSignInChain::StartGoogleSignIn(Variant variant) {
    auto operation = std::make_shared<ResultOperation>();
    auto* services = gw::PlatformServices::Find();
    // The operation returned here has already failed, so the caller awaits it the same way as a
    // real sign-in.
    if (!services) {
        operation->Fail("no platform services");
        return operation;
    }
    gw::GoogleSignInClient& client = services->googleSignIn();
    client.SetConfiguration(configuration);
    if (configuration) {
        const bool games = variant == Variant::Games;
        // Both flags are written on each start because the variants share one configuration
        // object: a Games run leaves requestIdToken false, and the next Interactive or Silent run
        // has to turn it on again.
        configuration->useGameSignIn = games;
        configuration->requestIdToken = !games;
    }
    // The operation lives as long as the task that waits for it; a result
    // arriving after that task has gone is dropped.
    std::weak_ptr<ResultOperation> pending = operation;
    auto finished = [pending](const gw::GoogleSignInResult& result) {
        if (auto op = pending.lock()) op->Succeed(result);
    };
    if (variant == Variant::Silent)
        client.SignInSilently(std::move(finished));
    else
        client.SignIn(std::move(finished));
    return operation;
}

gw::Task GoogleSignInChain::WaitGoogleSignIn(Variant variant) {
    const std::shared_ptr<const ResultOperation> signIn = StartGoogleSignIn(variant);
    co_await gw::WaitFor(signIn);
    // Without platform services the operation faulted: an unlisted failure.
    OnAuthenticationFinished(signIn->result());
}

void GoogleSignInChain::OnAuthenticationFinished(const gw::GoogleSignInResult& task) {
    ShowCancel(false);  // the player is done with the browser, whatever came of it
    DatabaseManager* session = data.Get();
    switch (task.outcome) {
        case gw::SignInOutcome::Failed:
            // Only the first listed failure is reported, by its status name; an empty list gives
            // the plain text.
            if (!task.failures.empty()) {
                const std::string name = gw::GoogleSignInStatusName(task.failures.front().status);
                if (session) session->SetShowInformation("Canceled login " + name);
                CustomDebug::Log("Got Error:" + name, this);
            } else if (session) {
                session->SetShowInformation("Canceled login");
            }
            EndChain();
            return;
        case gw::SignInOutcome::Cancelled:
            EndChain();
            if (session) session->SetShowInformation("Canceled login");
            return;
        case gw::SignInOutcome::Completed:
            // The loading panel stays up here, and the Firebase task takes over the duty to end
            // the chain or hand the token on.
            StartTask(SignInWithGoogleOnFirebase(task.user.idToken));
            return;
    }
}

gw::Task GoogleSignInChain::SignInWithGoogleOnFirebase(std::string _idToken) {
    gw::FirebaseAuth* firebase = data ? data->auth : nullptr;
    if (!firebase) {
        // No Firebase client to sign in with: the credential sign-in failed.
        ShowAndEnd("SingIn an error !");
        co_return;
    }
    const std::shared_ptr<const gw::FirebaseAuth::SignInOperation> signIn =
        firebase->SignInWithCredentialAsync(gw::GoogleCredential(std::move(_idToken)));
    co_await gw::WaitFor(signIn);
    if (signIn->IsCanceled()) {
        ShowAndEnd("Login failed..");
        co_return;
    }
    if (!signIn->IsCompletedSuccessfully()) {
        ShowAndEnd("SingIn an error !");
        co_return;
    }

    const std::shared_ptr<gw::FirebaseUser> user = signIn->result();
    // Stored before the null check, so a sign-in that returns no user also clears the session's
    // earlier User.
    if (auto* session = data.Get()) session->User = user;
    if (!user) {
        gw::Log::Error("TokenAsync encountered an error: the sign-in returned no user");
        EndChain();
        co_return;
    }
    // The argument forces a fresh token instead of a cached one. A failure from here on is logged
    // and ends the chain without a message to the player.
    const std::shared_ptr<const gw::FirebaseUser::TokenOperation> request = user->TokenAsync(true);
    co_await gw::WaitFor(request);
    if (request->IsCanceled()) {
        gw::Log::Error("TokenAsync was canceled.");
    } else if (!request->IsCompletedSuccessfully()) {
        gw::Log::Error("TokenAsync encountered an error: " + request->error());
    } else {
        HandOverToken(request->result());
        // Returns without EndChain because the panel now belongs to the HandOverToken override;
        // AuthManager's passes it on to VerifyToken.
        co_return;
    }
    EndChain();
}

}  // namespace gushwell
