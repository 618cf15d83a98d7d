#pragma once
// Where the desktop's Google sign-in and Firebase Authentication clients send
// their requests, and what identifies the game there: deployment settings of
// the environment file, the public addresses by default (tests point them at
// fakes on 127.0.0.1). The API key and the client secret are secrets: never
// logged. The OAuth client id is the game's own setting (GOOGLE_WEB_CLIENT_ID),
// handed over in the sign-in configuration.
#include <string>

namespace gw {

struct SignInSettings {
    static constexpr const char* kGoogleAuthUrlKey = "GOOGLE_AUTH_URL";
    static constexpr const char* kGoogleTokenUrlKey = "GOOGLE_TOKEN_URL";
    static constexpr const char* kGoogleClientSecretKey = "GOOGLE_CLIENT_SECRET";
    static constexpr const char* kFirebaseAuthUrlKey = "FIREBASE_AUTH_URL";
    static constexpr const char* kFirebaseTokenUrlKey = "FIREBASE_TOKEN_URL";
    static constexpr const char* kFirebaseApiKeyKey = "FIREBASE_API_KEY";

    // The provider's authorization address, opened in the browser.
    std::string googleAuthUrl = "https://accounts.google.com/o/oauth2/v2/auth";
    // Where the authorization code is exchanged for tokens.
    std::string googleTokenUrl = "https://oauth2.googleapis.com/token";
    // Sent with the code exchange when set (the provider asks it of some client types).
    std::string googleClientSecret;
    // The base of the identity toolkit's "accounts:" calls, ending with "/".
    std::string firebaseAuthUrl = "https://identitytoolkit.googleapis.com/v1/";
    // The secure-token address that refreshes an ID token.
    std::string firebaseTokenUrl = "https://securetoken.googleapis.com/v1/token";
    std::string firebaseApiKey;

    // A key that is missing or empty keeps its default.
    static SignInSettings FromEnvFile(const std::string& path);
    // From the current engine's environment file (the defaults without one).
    static SignInSettings Current();
};

}  // namespace gw
