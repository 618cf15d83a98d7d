#pragma once
// Firebase Authentication on the desktop, over its REST interface: the
// credential sign-in posts the Google ID token to the identity toolkit's
// `accounts:signInWithIdp` and keeps the user's ID and refresh tokens; the
// user's ID-token request hands out the held token while it is valid, and
// refreshes it at the secure-token address when asked to (forced) or when
// less than kRefreshMarginMs of its lifetime is left; sign-out forgets the
// user and the tokens (the service has no sign-out call: a Firebase session
// is the tokens its client holds). The addresses and the API key are
// settings (SignInSettings). Operations end on a later frame; a sign-out
// cancels a sign-in still under way. No token or key is ever logged.
#include <memory>
#include <optional>

#include "engine/services/FirebaseAuth.h"
#include "engine/services/SignInSettings.h"

namespace gw {

class DesktopFirebaseAuth : public FirebaseAuth {
public:
    static constexpr int64_t kRefreshMarginMs = 5 * 60 * 1000;

    // The addresses and key from the current engine's environment file, read
    // when each request starts.
    DesktopFirebaseAuth();
    explicit DesktopFirebaseAuth(SignInSettings settings);
    ~DesktopFirebaseAuth() override;

    std::shared_ptr<const SignInOperation> SignInWithCredentialAsync(const Credential& credential) override;
    std::shared_ptr<FirebaseUser> CurrentUser() const override;
    void SignOut() override;
    void Poll() override;

    struct State;  // shared with the users it signs in, which may outlive it

private:
    std::shared_ptr<State> state_;
};

}  // namespace gw
