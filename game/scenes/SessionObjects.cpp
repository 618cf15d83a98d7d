/*
 * Describes three login-scene objects as nodes, each carrying one component; describing them
 * creates nothing until a blueprint build runs.
 */
#include "game/scenes/SessionObjects.h"

#include "engine/blueprint/Blueprint.h"
#include "game/auth/AuthManager.h"
#include "game/live/NetworksManager.h"
#include "game/session/DatabaseManager.h"
#include "game/session/SessionPanels.h"

namespace gushwell {

using gw::Node;

Node SessionObjects::Session() { return Node::Named("DatabaseManager", {SessionPanels::Canvas()}).With<DatabaseManager>(); }

DatabaseManager* SessionObjects::BuildSession() {
    // The component is looked up on the built root itself, so Session() must keep DatabaseManager
    // on its outermost node.
    return gw::Blueprint::Build(Session())->GetComponent<DatabaseManager>();
}

Node SessionObjects::LiveChannel() { return Node::Named("NetworksManager").With<NetworksManager>(); }

Node SessionObjects::Auth() { return Node::Named("AuthManager").With<AuthManager>(); }

}  // namespace gushwell
