#pragma once
// A Firebase Authentication client for tests. Credential sign-ins and token
// requests end with the outcomes the test queued (ScriptedReplies), on a later
// frame; the calls are recorded for the test to read.
#include <memory>
#include <vector>

#include "engine/services/FirebaseAuth.h"
#include "engine/services/ScriptedReplies.h"

namespace gw {

class ScriptedFirebaseAuth : public FirebaseAuth {
public:
    ScriptedFirebaseAuth();
    ~ScriptedFirebaseAuth() override;

    std::shared_ptr<const SignInOperation> SignInWithCredentialAsync(const Credential& credential) override;
    std::shared_ptr<FirebaseUser> CurrentUser() const override;
    void SignOut() override;
    void Poll() override;

    void QueueSignIn(ScriptedOutcome<FirebaseUserInfo> outcome);
    void QueueToken(ScriptedOutcome<std::string> outcome);

    const std::vector<Credential>& credentials() const;
    // The forceRefresh flag of each token request, in order.
    const std::vector<bool>& tokenRequests() const;
    int signOutCount() const;
    size_t waitingSignIns() const;
    size_t waitingTokens() const;
    // Outcomes queued that no call has taken yet.
    size_t queuedSignIns() const;
    size_t queuedTokens() const;

    struct State;  // shared with the users it signs in, which may outlive it

private:
    std::shared_ptr<State> state_;
};

}  // namespace gw
