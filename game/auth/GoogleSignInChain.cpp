#include "game/auth/GoogleSignInChain.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/FirebaseAuth.h"
#include "engine/services/PlatformServices.h"
#include "game/foundation/CustomDebug.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

void ShowAndHide(DatabaseManager* session, const std::string& text) {
    if (!session) return;
    session->SetShowInformation(text);
    session->HideLoadingPanel();
}

}  // namespace

std::shared_ptr<gw::GoogleSignInConfiguration> GoogleSignInChain::BuildConfiguration(const std::string& webClientId) {
    auto configuration = std::make_shared<gw::GoogleSignInConfiguration>();
    configuration->webClientId = webClientId;
    configuration->requestEmail = true;
    configuration->requestIdToken = true;
    return configuration;
}

std::shared_ptr<const GoogleSignInChain::ResultOperation> GoogleSignInChain::Start(
    const std::shared_ptr<gw::GoogleSignInConfiguration>& configuration, Variant variant) {
    auto operation = std::make_shared<ResultOperation>();
    auto* services = gw::PlatformServices::Find();
    if (!services) {
        operation->Fail("no platform services");
        return operation;
    }
    gw::GoogleSignInClient& client = services->googleSignIn();
    client.SetConfiguration(configuration);
    if (configuration) {
        const bool games = variant == Variant::Games;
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

std::optional<std::string> GoogleSignInChain::Evaluate(DatabaseManager* session, const gw::GoogleSignInResult& result,
                                                       const gw::Object* caller) {
    switch (result.outcome) {
        case gw::SignInOutcome::Failed:
            if (!result.failures.empty()) {
                const std::string name = gw::GoogleSignInStatusName(result.failures.front().status);
                if (session) session->SetShowInformation("Canceled login " + name);
                CustomDebug::Log("Got Error:" + name, caller);
            } else if (session) {
                session->SetShowInformation("Canceled login");
            }
            if (session) session->HideLoadingPanel();
            return std::nullopt;
        case gw::SignInOutcome::Cancelled:
            if (session) {
                session->HideLoadingPanel();
                session->SetShowInformation("Canceled login");
            }
            return std::nullopt;
        case gw::SignInOutcome::Completed:
            break;
    }
    return result.user.idToken;
}

gw::Task GoogleSignInChain::FirebaseSteps(gw::Ref<DatabaseManager> data, std::string idToken,
                                          std::optional<std::string>* token) {
    gw::FirebaseAuth* firebase = data ? data->auth : nullptr;
    if (!firebase) {
        // No Firebase client to sign in with: the credential sign-in failed.
        ShowAndHide(data.Get(), "SingIn an error !");
        co_return;
    }
    const std::shared_ptr<const gw::FirebaseAuth::SignInOperation> signIn =
        firebase->SignInWithCredentialAsync(gw::GoogleCredential(std::move(idToken)));
    co_await gw::WaitFor(signIn);
    if (signIn->IsCanceled()) {
        ShowAndHide(data.Get(), "Login failed..");
        co_return;
    }
    if (!signIn->IsCompletedSuccessfully()) {
        ShowAndHide(data.Get(), "SingIn an error !");
        co_return;
    }

    const std::shared_ptr<gw::FirebaseUser> user = signIn->result();
    if (auto* session = data.Get()) session->User = user;
    if (!user) {
        gw::Log::Error("TokenAsync encountered an error: the sign-in returned no user");
        if (auto* session = data.Get()) session->HideLoadingPanel();
        co_return;
    }
    const std::shared_ptr<const gw::FirebaseUser::TokenOperation> request = user->TokenAsync(true);
    co_await gw::WaitFor(request);
    if (request->IsCanceled()) {
        gw::Log::Error("TokenAsync was canceled.");
    } else if (!request->IsCompletedSuccessfully()) {
        gw::Log::Error("TokenAsync encountered an error: " + request->error());
    } else {
        *token = request->result();
        co_return;
    }
    if (auto* session = data.Get()) session->HideLoadingPanel();
}

void GoogleSignInChain::SignOutGoogle() {
    if (auto* services = gw::PlatformServices::Find()) services->googleSignIn().SignOut();
}

void GoogleSignInChain::Disconnect() {
    if (auto* services = gw::PlatformServices::Find()) services->googleSignIn().Disconnect();
}

}  // namespace gushwell
