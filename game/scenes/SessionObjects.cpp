#include "game/scenes/SessionObjects.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/SoundManager.h"
#include "game/live/NetworksManager.h"
#include "game/session/DatabaseManager.h"
#include "game/style/Widgets.h"

namespace gushwell {
namespace {

using gw::Node;
using gw::UiRect;
using namespace widget;

// Above every scene's own canvas: the panels report over any screen.
constexpr int kSessionSortingOrder = 100;

const UiRect kPanelButton = UiRect::Centered({420, 130}, {0, -320});
// Behind the text and up to two buttons below it.
const UiRect kPanelSheet = UiRect::Centered({960, 780}, {0, -110});

// A failure or information panel: hidden, closed by its button.
Node ClosablePanel(const char* name, const char* message, gw::Ref<gw::GameObject> DatabaseManager::*field) {
    return MessageSheet(name, message, kPanelSheet)
        .Hidden()
        .Into(field)
        .Child(Button("CloseButton", "Close", kPanelButton).ListenWith(&gw::Button::onClick, [](gw::GameObject& self) {
            SoundManager::Play(&SoundManager::close);
            if (auto* panel = self.parent()) panel->SetActive(false);
        }));
}

// "Please wait...", and while a Google sign-in waits on the player in the
// browser (GoogleSignInChain shows its area) a taller sheet with Cancel,
// with which the player gives up there.
Node LoadingPanel() {
    Node panel = MessageSheet("LoadingPanel", "Please wait...", UiRect::Centered({960, 320}))
                     .Hidden()
                     .Into(&DatabaseManager::LoadingPanel);
    Node cancel = Node::Element("CancelArea", UiRect::Fill())
                      .Hidden()
                      .Children({
                          Panel("Sheet", UiRect::Centered({960, 560}, {0, -120}), Palette::Panel),
                          Button("CancelButton", "Cancel", UiRect::Centered({420, 130}, {0, -300}))
                              .ListenWith(&gw::Button::onClick,
                                          [](gw::GameObject&) {
                                              SoundManager::Play(&SoundManager::close);
                                              if (auto* services = gw::PlatformServices::Find())
                                                  services->googleSignIn().CancelSignIn();
                                          }),
                      });
    // Over the small sheet, under the text.
    panel.children.insert(panel.children.begin() + 1, std::move(cancel));
    return panel;
}

}  // namespace

Node SessionObjects::Session() {
    Node info = ClosablePanel("InfoPanel", "", &DatabaseManager::InfoPanel);
    for (Node& child : info.children)
        if (child.name == "Text") child.Into(&DatabaseManager::information);
    return Node::Named("DatabaseManager",
                       {
                           Node::Element("SessionCanvas", UiRect{})
                               .With<gw::Canvas>([](gw::Canvas& c) { c.sortingOrder = kSessionSortingOrder; })
                               .Children({
                                   LoadingPanel(),
                                   info,
                                   ClosablePanel("NetworkErrorPanel",
                                                 "Cannot reach the server. Check your connection and try again.",
                                                 &DatabaseManager::NetworkErrorPanel),
                                   ClosablePanel("MaintenancePanel",
                                                 "The game is under maintenance. Please come back later.",
                                                 &DatabaseManager::MaintenancePanel),
                                   ClosablePanel("ForceUpdatePanel",
                                                 "A new version of the game is out. Please update to play.",
                                                 &DatabaseManager::ForceUpdatePanel)
                                       .Child(Button("UpdateButton", "Update", UiRect::Centered({420, 130}, {0, -160}))
                                                  .OnClick(&DatabaseManager::OpenPlayStore)),
                                   ClosablePanel("ServerProblemPanel", "The server has a problem. Please try again later.",
                                                 &DatabaseManager::ServerProblemPanel),
                                   ClosablePanel("AccountCollidePanel", "This account is in use on another device.",
                                                 &DatabaseManager::AccountCollidePanel),
                               }),
                       })
        .With<DatabaseManager>();
}

DatabaseManager* SessionObjects::BuildSession() {
    return gw::Blueprint::Build(Session())->GetComponent<DatabaseManager>();
}

Node SessionObjects::LiveChannel() { return Node::Named("NetworksManager").With<NetworksManager>(); }

Node SessionObjects::Auth() { return Node::Named("AuthManager").With<AuthManager>(); }

}  // namespace gushwell
