#include "game/scenes/SessionObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/SoundManager.h"
#include "game/live/NetworksManager.h"
#include "game/scenes/SceneKit.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

// Above every scene's own canvas: the panels report over any screen.
constexpr int kSessionSortingOrder = 100;

gw::Button* AddButton(gw::GameObject* parent, const char* name, const char* label, glm::vec2 position) {
    auto* object = gw::Ui::CreateElement(name, parent);
    auto* rect = object->GetComponent<gw::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = {420, 130};
    object->AddComponent<gw::Image>();
    auto* button = object->AddComponent<gw::Button>();
    auto* text = gw::Ui::CreateElement("Text", object);
    text->GetComponent<gw::RectTransform>()->Stretch();
    text->AddComponent<gw::Text>(label);
    return button;
}

gw::GameObject* MessagePanel(gw::GameObject* canvas, const char* name, const char* message) {
    auto* panel = SceneKit::Panel(name, canvas, message);
    gw::Ref<gw::GameObject> self(panel);
    AddButton(panel, "CloseButton", "Close", {0, -320})->onClick.AddListener([self] {
        SoundManager::Play(&SoundManager::close);
        if (auto* p = self.Get()) p->SetActive(false);
    });
    panel->SetActive(false);
    return panel;
}

}  // namespace

DatabaseManager* SessionObjects::BuildSession() {
    auto* root = gw::GameObject::Create("DatabaseManager");
    auto* canvas = gw::Ui::CreateCanvas("SessionCanvas", root);
    canvas->GetComponent<gw::Canvas>()->sortingOrder = kSessionSortingOrder;

    auto* loading = SceneKit::Panel("LoadingPanel", canvas, "Please wait...");
    loading->SetActive(false);
    auto* info = MessagePanel(canvas, "InfoPanel", "");
    auto* network =
        MessagePanel(canvas, "NetworkErrorPanel", "Cannot reach the server. Check your connection and try again.");
    auto* maintenance =
        MessagePanel(canvas, "MaintenancePanel", "The game is under maintenance. Please come back later.");
    auto* update = MessagePanel(canvas, "ForceUpdatePanel", "A new version of the game is out. Please update to play.");
    auto* server = MessagePanel(canvas, "ServerProblemPanel", "The server has a problem. Please try again later.");
    auto* collide = MessagePanel(canvas, "AccountCollidePanel", "This account is in use on another device.");

    auto* session = root->AddComponent<DatabaseManager>();
    session->LoadingPanel = loading;
    session->InfoPanel = info;
    session->information = info->Find("Text")->GetComponent<gw::Text>();
    session->NetworkErrorPanel = network;
    session->MaintenancePanel = maintenance;
    session->ForceUpdatePanel = update;
    session->ServerProblemPanel = server;
    session->AccountCollidePanel = collide;

    gw::Ref<DatabaseManager> owner(session);
    AddButton(update, "UpdateButton", "Update", {0, -160})->onClick.AddListener([owner] {
        if (auto* s = owner.Get()) s->OpenPlayStore();
    });
    return session;
}

NetworksManager* SessionObjects::BuildLiveChannel() {
    return gw::GameObject::Create("NetworksManager")->AddComponent<NetworksManager>();
}

AuthManager* SessionObjects::BuildAuth(gw::Button* loginPanelButton) {
    auto* auth = gw::GameObject::Create("AuthManager")->AddComponent<AuthManager>();
    auth->loginPanelButton = loginPanelButton;
    return auth;
}

}  // namespace gushwell
