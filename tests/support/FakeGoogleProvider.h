#pragma once
// Google's authorization and token addresses, and Firebase Authentication's
// identity toolkit and secure-token addresses, played on one fake server of
// 127.0.0.1 for the desktop's sign-in. The authorization address answers as
// the player chose on its page (Consent): a redirect to the game's loopback
// with a code and the request's own `state`, a refusal, an answer with
// another `state`, a provider error, or no redirect at all (the tab closed).
#include <string>

#include "engine/services/SignInSettings.h"
#include "tests/support/FakeGameServer.h"

namespace gw::test {

class FakeGoogleProvider {
public:
    enum class Consent { Grant, Refuse, WrongState, SetupError, Stall };

    static constexpr const char* kAuthPath = "/o/oauth2/v2/auth";
    static constexpr const char* kTokenPath = "/token";
    static constexpr const char* kSignInPath = "/v1/accounts:signInWithIdp";
    static constexpr const char* kRefreshPath = "/v1/token";
    static constexpr const char* kCode = "4/auth-code-5e1f";
    static constexpr const char* kAccessToken = "ya29.access-7d02";
    static constexpr const char* kApiKey = "api-key-93b7";
    static constexpr const char* kEmail = "ann@example.com";
    static constexpr const char* kSubject = "g-1001";
    static constexpr const char* kFirebaseUid = "fb-uid-1";
    static constexpr const char* kFirebaseIdToken = "fb-id-1c0d";
    static constexpr const char* kFirebaseRefreshToken = "fb-refresh-aa31";
    static constexpr const char* kRefreshedIdToken = "fb-id-2f9e";
    static constexpr const char* kRefreshedRefreshToken = "fb-refresh-bb42";

    FakeGoogleProvider();

    FakeGameServer server;

    void SetConsent(Consent consent);
    // The Google ID token the token address hands out: a JSON Web Token whose
    // claims name the player (its signature is a placeholder).
    static std::string GoogleIdToken();

    // The four addresses at this server, and the API key.
    SignInSettings Settings() const;
    // The same as environment-file lines.
    std::string EnvLines() const;
    // Every secret this provider hands out or is handed, to look for in logs.
    static std::vector<std::string> Secrets();
};

}  // namespace gw::test
