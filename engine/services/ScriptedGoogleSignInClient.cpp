#include "engine/services/ScriptedGoogleSignInClient.h"

namespace gw {

ScriptedGoogleSignInClient::ScriptedGoogleSignInClient()
    : replies_([this](Callback& callback, const GoogleSignInResult& result) {
          if (result.outcome == SignInOutcome::Completed) signedIn_ = true;
          if (callback) callback(result);
      }) {}

void ScriptedGoogleSignInClient::Start(const char* name, Callback onFinished) {
    Call call{name, std::nullopt};
    if (configuration_) call.configuration = *configuration_;
    calls_.push_back(std::move(call));
    if (!configuration_) {
        // As the real client does, a sign-in without a configuration is a developer error.
        refusals_.Post([onFinished = std::move(onFinished)] {
            if (onFinished)
                onFinished(GoogleSignInResult::Failed(
                    {{GoogleSignInStatus::DeveloperError, "no sign-in configuration was set"}}));
        });
        return;
    }
    replies_.Arrive(std::move(onFinished));
}

void ScriptedGoogleSignInClient::SignIn(Callback onFinished) { Start("SignIn", std::move(onFinished)); }
void ScriptedGoogleSignInClient::SignInSilently(Callback onFinished) {
    Start("SignInSilently", std::move(onFinished));
}

void ScriptedGoogleSignInClient::SignOut() {
    calls_.push_back({"SignOut", std::nullopt});
    signedIn_ = false;
}

void ScriptedGoogleSignInClient::Disconnect() {
    calls_.push_back({"Disconnect", std::nullopt});
    signedIn_ = false;
}

void ScriptedGoogleSignInClient::CancelSignIn() {
    calls_.push_back({"CancelSignIn", std::nullopt});
    while (replies_.waitingCount() > 0) replies_.Queue(GoogleSignInResult::Cancelled());
}

void ScriptedGoogleSignInClient::Poll() {
    refusals_.Drain();
    replies_.Drain();
}

}  // namespace gw
