#pragma once
// Google sign-in on the desktop, as an installed application does it (OAuth
// 2.0 for native apps, RFC 8252, with PKCE, RFC 7636): the system browser
// opens the provider's authorization address with the web client id, the
// scopes "openid email profile", a fresh `state` and an S256 code challenge,
// and a loopback redirect to a port listened on at 127.0.0.1 for that one
// answer (LoopbackRedirect). The code that comes back with the right `state`
// is exchanged, with the verifier, at the token address; the ID token and
// the e-mail address in it end the sign-in.
//
// Ends: a refusal on the provider's page, or the player's Cancel, is a
// cancelled sign-in; no answer in kAnswerSeconds (a closed tab cannot be
// told from a slow player) fails with Timeout; a browser that cannot be
// opened fails with ApiNotConnected; the provider's refusal of the client
// (a wrong client id or redirect) with DeveloperError; an unreachable token
// address with NetworkError; anything else with InternalError.
//
// The silent sign-in has no browser: it completes with the account signed in
// earlier in this run while its ID token is still valid. Sign-out and
// disconnect forget the tokens (nothing is kept on disk). No token, code,
// verifier or secret is ever logged; the browser's address reaches
// `--trace` without its query.
#include <memory>
#include <optional>

#include "engine/app/MainThreadQueue.h"
#include "engine/net/Url.h"
#include "engine/services/GoogleSignInClient.h"
#include "engine/services/SignInSettings.h"

namespace gw {

class DesktopGoogleSignInClient : public GoogleSignInClient {
public:
    static constexpr double kAnswerSeconds = 300;
    static constexpr const char* kScopes = "openid email profile";

    // The addresses from the current engine's environment file, read when
    // each sign-in starts.
    DesktopGoogleSignInClient();
    explicit DesktopGoogleSignInClient(SignInSettings settings);
    ~DesktopGoogleSignInClient() override;

    void SignIn(Callback onFinished) override;
    void SignInSilently(Callback onFinished) override;
    void SignOut() override;
    void Disconnect() override;
    void CancelSignIn() override;
    void Poll() override;

    // A sign-in waits for the browser or the token address.
    bool signingIn() const { return pending_ != nullptr; }
    // The loopback port of the sign-in in progress (0 when none).
    uint16_t loopbackPort() const;

private:
    struct Pending;
    struct Account {
        GoogleSignInUser user;
        int64_t expiresAtMs = 0;  // wall clock, UTC
    };

    SignInSettings Settings() const;
    // A sign-in that ends before it starts.
    void Refuse(Callback callback, GoogleSignInStatus status, std::string message);
    // Ends the sign-in in progress; its callback runs on the next frame.
    void Finish(GoogleSignInResult result);
    void Fail(GoogleSignInStatus status, const std::string& message);
    void Answered(const NameValueList& query);
    void Exchanged();

    std::optional<SignInSettings> fixedSettings_;
    std::shared_ptr<Pending> pending_;
    std::optional<Account> account_;
    MainThreadQueue queue_;
};

}  // namespace gw
