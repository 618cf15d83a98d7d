#pragma once
// The login scene's sign-in controller: the start-up token check (signed in
// again from the stored token, guest mode on a device that never stored one
// unless an invitation link opened the register panel, or the login screen
// stays up) and the e-mail account requests the login screen starts. These
// run before a session exists, on the session's request frame (Request,
// awaited by these tasks): its configuration, header sets and first four
// failure panels, but no guest test and no 440 or 401 handling, and a
// sign-in needs "status" "success". The Google sign-in chain
// (AuthManagerGoogle.cpp) signs in to a Google account, then to Firebase with
// it, and has the game server check the Firebase ID token.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/HttpExchange.h"
#include "engine/ui/Button.h"
#include "game/auth/GoogleSignInChain.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

// `data`, `webClientId` and `configuration` come from the Google chain.
class AuthManager : public GoogleSignInChain {
public:
    // The login screen's switch to its login panel; sign-up only clicks it.
    gw::Ref<gw::Button> loginPanelButton;

    void Awake() override;
    void Start() override;

    gw::Task CheckAuth();
    // An invitation link opened the register panel: on a device that never
    // stored a token the start-up check then leaves the player there instead
    // of entering guest mode, so the friend's code is not lost.
    void InvitedByLink();

    void RegisterEmail(std::string email, std::string password, std::string code);
    gw::Task WaitRegisterEmailUserData(std::string email, std::string password, std::string code);
    void LoginEmail(std::string email, std::string password);
    gw::Task WaitSignInEmail(std::string email, std::string password);
    void SendResetPassword(std::string email);
    gw::Task ResetPassword(std::string email);

    void ShowInfo(const std::string& message);
    void ButtonDeleteAccount();

    // The game server's check of the Firebase ID token (AuthManagerGoogle.cpp).
    gw::Task VerifyToken(std::string token);

protected:
    void HandOverToken(std::string token) override;

private:
    // A sign-in call, made before a session exists: on the session's request
    // frame with its header sets and first four failure panels (a connection
    // error plays the error clip before the network panel plays it again),
    // and no 440 or 401 handling.
    static ApiCall SignInCall(std::string path, gw::NameValueList form, HeaderSet headers);
    // A sign-in also needs the reply's "status" "success".
    static bool IsSignedIn(const gw::JsonNode& reply);

    bool invitedByLink_ = false;
};

}  // namespace gushwell
