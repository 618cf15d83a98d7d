#pragma once
// The Google-account sign-in client. The caller hands it a configuration by
// shared reference and may still change it before each sign-in (the game sets
// game sign-in and the ID-token request right after handing it over); each
// sign-in reads it when it starts. A sign-in ends completed (with the user's
// ID token), cancelled, or failed with a list of failures whose status names
// reach the player; the result is delivered on the main thread on a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw {

struct GoogleSignInConfiguration {
    std::string webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool useGameSignIn = false;
};

enum class GoogleSignInStatus {
    SuccessCached,
    Success,
    ApiNotConnected,
    Canceled,
    Interrupted,
    InvalidAccount,
    Timeout,
    DeveloperError,
    InternalError,
    NetworkError,
    Error,
};

// The status's name as the player sees it ("ApiNotConnected").
const char* GoogleSignInStatusName(GoogleSignInStatus status);

struct GoogleSignInFailure {
    GoogleSignInStatus status = GoogleSignInStatus::Error;
    std::string message;  // for the developer; never holds a token
};

struct GoogleSignInUser {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;  // a secret: never log it
};

enum class SignInOutcome { Completed, Cancelled, Failed };

struct GoogleSignInResult {
    SignInOutcome outcome = SignInOutcome::Failed;
    GoogleSignInUser user;                      // when completed
    std::vector<GoogleSignInFailure> failures;  // when failed; may be empty

    static GoogleSignInResult Completed(GoogleSignInUser user) {
        return {SignInOutcome::Completed, std::move(user), {}};
    }
    static GoogleSignInResult Cancelled() { return {SignInOutcome::Cancelled, {}, {}}; }
    static GoogleSignInResult Failed(std::vector<GoogleSignInFailure> failures) {
        return {SignInOutcome::Failed, {}, std::move(failures)};
    }
};

class GoogleSignInClient {
public:
    using Callback = std::function<void(const GoogleSignInResult& result)>;

    virtual ~GoogleSignInClient() = default;

    // The current engine's client.
    static GoogleSignInClient& DefaultInstance();

    void SetConfiguration(std::shared_ptr<GoogleSignInConfiguration> configuration) {
        configuration_ = std::move(configuration);
    }
    const std::shared_ptr<GoogleSignInConfiguration>& configuration() const { return configuration_; }

    // Shows the account picker. A callback that refers to a scene object
    // must check that the object still lives.
    virtual void SignIn(Callback onFinished) = 0;
    // Signs in without showing a picker.
    virtual void SignInSilently(Callback onFinished) = 0;
    virtual void SignOut() = 0;
    // Revokes the app's access to the account.
    virtual void Disconnect() = 0;
    // The player gives up a sign-in that waits on them (the desktop's
    // browser page): it ends as cancelled. Nothing when none waits.
    virtual void CancelSignIn() {}

    // Delivers finished sign-ins; called once a frame on the main thread.
    virtual void Poll() {}

protected:
    std::shared_ptr<GoogleSignInConfiguration> configuration_;
};

}  // namespace gw
