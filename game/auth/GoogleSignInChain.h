#pragma once
// What the login screen's Google sign-in (AuthManager) and the account
// panel's binding (AuthBind) share: the configuration handed to the Google
// client, the sign-in variants, the evaluation of the Google result and the
// two Firebase steps. Only the last step differs: the sign-in checks the
// Firebase ID token with the game server, the binding hands it to the session.
// The Google and Firebase ID tokens are secrets: nothing here logs them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/GoogleSignInClient.h"
#include "engine/services/PlatformOperation.h"
#include "engine/tasks/Task.h"

namespace gushwell {

class DatabaseManager;

class GoogleSignInChain {
public:
    using ResultOperation = gw::PlatformOperation<gw::GoogleSignInResult>;

    enum class Variant {
        Interactive,  // the account picker, ID token requested
        Silent,       // no picker, ID token requested
        Games,        // the picker with game sign-in on, no ID token
    };

    // E-mail and ID token requested.
    static std::shared_ptr<gw::GoogleSignInConfiguration> BuildConfiguration(const std::string& webClientId);

    // Hands `configuration` to the Google client, sets the variant's flags on
    // it and starts the sign-in. The operation ends, on the main thread, with
    // the Google result; it is faulted when the platform has no services.
    static std::shared_ptr<const ResultOperation> Start(
        const std::shared_ptr<gw::GoogleSignInConfiguration>& configuration, Variant variant);

    // The Google result: a failure or cancellation is shown and the loading
    // panel hidden (nothing is returned); a completed sign-in returns the
    // Google ID token. `caller` names the class in the log.
    static std::optional<std::string> Evaluate(DatabaseManager* session, const gw::GoogleSignInResult& result,
                                               const gw::Object* caller);

    // Signs in to Firebase with a Google credential from `idToken` and asks
    // for the user's ID token with forced refresh; `*token` receives it when
    // both steps succeed. Every other end shows its text (or logs, for the
    // token request) and hides the loading panel. Awaited as a child task, so
    // it runs on the caller's component.
    static gw::Task FirebaseSteps(gw::Ref<DatabaseManager> data, std::string idToken,
                                  std::optional<std::string>* token);

    // Signs the Google account out on this device.
    static void SignOutGoogle();
    static void Disconnect();
};

}  // namespace gushwell
