#pragma once
// A Google sign-in client for tests: records every call with the configuration
// in force at the time, and ends each sign-in with the result the test queued
// (ScriptedReplies: queued before the call or after it), on a later frame.
#include <optional>
#include <string>
#include <vector>

#include "engine/app/MainThreadQueue.h"
#include "engine/services/GoogleSignInClient.h"
#include "engine/services/ScriptedReplies.h"

namespace gw {

class ScriptedGoogleSignInClient : public GoogleSignInClient {
public:
    struct Call {
        std::string name;  // "SignIn", "SignInSilently", "SignOut", "Disconnect", "CancelSignIn"
        std::optional<GoogleSignInConfiguration> configuration;  // as it was at a sign-in's start
    };

    ScriptedGoogleSignInClient();

    void SignIn(Callback onFinished) override;
    void SignInSilently(Callback onFinished) override;
    void SignOut() override;
    void Disconnect() override;
    // Every sign-in still waiting for a result ends as cancelled.
    void CancelSignIn() override;
    void Poll() override;

    void QueueResult(GoogleSignInResult result) { replies_.Queue(std::move(result)); }
    const std::vector<Call>& calls() const { return calls_; }
    // Sign-ins still waiting for a queued result.
    size_t waitingCount() const { return replies_.waitingCount(); }
    // Results queued that no sign-in has taken yet.
    size_t queuedCount() const { return replies_.queuedCount(); }
    // Set by a completed sign-in, cleared by sign-out and disconnect.
    bool signedIn() const { return signedIn_; }

private:
    void Start(const char* name, Callback onFinished);

    ScriptedReplies<Callback, GoogleSignInResult> replies_;
    MainThreadQueue refusals_;
    std::vector<Call> calls_;
    bool signedIn_ = false;
};

}  // namespace gw
