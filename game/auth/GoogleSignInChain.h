#pragma once
// The Google sign-in chain that the login screen's sign-in (AuthManager) and
// the account panel's binding (AuthBind) share: a Google account signed in,
// then Firebase with a credential from its ID token, then a fresh Firebase ID
// token for the game server. Only the last step differs (HandOverToken).
// The interactive chain runs under the session's loading panel, and every end
// of it hides the panel. The Google and Firebase ID tokens are secrets:
// nothing here logs them.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/GoogleSignInClient.h"
#include "engine/services/PlatformOperation.h"
#include "engine/tasks/Task.h"
#include "game/session/LoadingPanelHold.h"

namespace gushwell {

class DatabaseManager;

class GoogleSignInChain : public gw::Component {
public:
    using ResultOperation = gw::PlatformOperation<gw::GoogleSignInResult>;

    enum class Variant {
        Interactive,  // the account picker, ID token requested
        Silent,       // no picker, ID token requested
        Games,        // the picker with game sign-in on, no ID token
    };

    gw::Ref<DatabaseManager> data;
    // The OAuth web client id; the configuration is built from it when the
    // component is created.
    std::string webClientId;
    std::shared_ptr<gw::GoogleSignInConfiguration> configuration;

    void Awake() override;
    // The loading panel that a running chain showed goes down with it.
    void OnDestroy() override;

    // The click, then the interactive chain.
    void SignInWithGoogle();
    void OnSignIn();
    // No click and no loading panel.
    void OnSignInSilently();
    void OnGamesSignIn();
    void OnDisconnect();

    void OnAuthenticationFinished(const gw::GoogleSignInResult& task);
    gw::Task SignInWithGoogleOnFirebase(std::string _idToken);

    // E-mail and ID token requested.
    static std::shared_ptr<gw::GoogleSignInConfiguration> BuildConfiguration(const std::string& webClientId);

protected:
    // The chain's last step, with the Firebase ID token.
    virtual void HandOverToken(std::string token) = 0;
    // The next owner (a request task) holds the loading panel from here on.
    void HandOffLoadingPanel();

private:
    gw::Task WaitGoogleSignIn(Variant variant);
    // Hands the configuration to the Google client with the variant's flags
    // and starts the sign-in; the operation ends with the Google result.
    std::shared_ptr<const ResultOperation> StartGoogleSignIn(Variant variant);
    // Every end of the chain before the server step: the loading panel down.
    void EndChain();
    // The loading panel's Cancel, up while the Google sign-in waits on the player.
    void ShowCancel(bool shown);
    void ShowAndEnd(const std::string& text);

    // Claimed by the interactive chain from the tap to its end; a member, not
    // a task's local, because the chain runs through several tasks.
    std::optional<LoadingPanelHold> loadingPanel_;
};

}  // namespace gushwell
