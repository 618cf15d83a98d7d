#pragma once
// The login scene's long-lived objects, as blueprints: the session object
// with its persistent canvas of shared panels (game/session/SessionPanels),
// the live channel, and the sign-in controller.
//
//   DatabaseManager/SessionCanvas/...
//   NetworksManager
//   AuthManager
#include "engine/blueprint/Node.h"

namespace gushwell {

class DatabaseManager;

class SessionObjects {
public:
    // Panels built hidden; every panel but the loading panel has a close button.
    static gw::Node Session();
    static gw::Node LiveChannel();
    static gw::Node Auth();

    // Session() built as a root, for tests that need only the session object.
    static DatabaseManager* BuildSession();
};

}  // namespace gushwell
