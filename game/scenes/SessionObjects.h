#pragma once
// The login scene's long-lived session objects and its sign-in controller:
// the session object with its persistent canvas of shared panels, the live
// channel, and AuthManager.
//
//   DatabaseManager/SessionCanvas/LoadingPanel
//   DatabaseManager/SessionCanvas/InfoPanel/Text          (information)
//   DatabaseManager/SessionCanvas/<failure panel>/CloseButton
//   NetworksManager
//   AuthManager

namespace gw {
class Button;
class GameObject;
}  // namespace gw

namespace gushwell {

class AuthManager;
class DatabaseManager;
class NetworksManager;

class SessionObjects {
public:
    // Built hidden; every panel but the loading panel has a close button.
    static DatabaseManager* BuildSession();
    static NetworksManager* BuildLiveChannel();
    static AuthManager* BuildAuth(gw::Button* loginPanelButton);
};

}  // namespace gushwell
