#include "game/session/SessionPanels.h"

#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

// The panels' layout table.
// Above every scene's own canvas: the panels report over any screen.
constexpr int kSortingOrder = 100;
constexpr float kSheetWidth = 960;
const UiRect kText = UiRect::Centered({840, 200});
const UiRect kButton = UiRect::Centered({420, 130});
// The most a message takes: the screen less the sheet's margins and its button.
constexpr float kMessageRoom = 1920 - 2 * (kScreenEdge + kSheetMargin) - kSpacing - 130;

using PanelField = gw::Ref<gw::GameObject> DatabaseManager::*;

Node Message(std::string text) { return Label("Text", TextStyle::Message, kText, std::move(text)); }

// The server's message: its sheet grows with it up to the screen, and a
// longer one scrolls.
Node ServerMessage() {
    UiRect top = UiRect::Centered({kText.size.x, 0});
    top.anchorMin = top.anchorMax = top.pivot = {0.5f, 1.0f};
    // A short message stands in the middle of the box's least height.
    return Node::Element("Message", kText,
                         {Label("Text", TextStyle::Message, top)
                              .With<gw::ContentSizeFitter>([](gw::ContentSizeFitter& f) { f.minHeight = kText.size.y; })
                              .Into(&gw::ScrollRect::content)
                              .Into(&DatabaseManager::information)})
        .With<gw::ContentSizeFitter>([](gw::ContentSizeFitter& f) {
            f.minHeight = kText.size.y;
            f.maxHeight = kMessageRoom;
        })
        .With<gw::ScrollRect>();
}

// A button of a message box: the close clip, then the box goes.
Node CloseButton(PanelField panel) {
    return Narrow(Quiet("CloseButton", "Close", kButton))
        .ListenWith(&gw::Button::onClick, [](gw::GameObject&) { SoundManager::Play(&SoundManager::close); })
        .Hides(panel);
}

// A failure or information box: its message, then its buttons.
Node MessageBox(const char* name, Node message, PanelField panel, std::vector<Node> buttons = {}) {
    std::vector<Node> content{std::move(message)};
    for (auto& button : buttons) content.push_back(std::move(button));
    content.push_back(CloseButton(panel));
    return Modal(name, kSheetWidth, std::move(content)).Hidden().Into(panel);
}

}  // namespace

Node SessionPanels::LoadingPanel() {
    // Cancel under the text, on a taller sheet drawn over the small one.
    Node cancel = Narrow(Quiet("CancelButton", "Cancel", kButton))
                      .ListenWith(&gw::Button::onClick, [](gw::GameObject&) {
                          SoundManager::Play(&SoundManager::close);
                          if (auto* services = gw::PlatformServices::Find()) services->googleSignIn().CancelSignIn();
                      });
    const float below = kSpacing + kButton.size.y;
    Node cancelArea = Modal("CancelArea", kSheetWidth, {Gap("Room", kText.size.y), std::move(cancel)},
                            {.offset = {0, -below / 2}, .backdrop = Palette::Clear, .overSheet = {}})
                          .Hidden()
                          .Into(&DatabaseManager::CancelArea);
    ModalLook look;
    look.overSheet.push_back(std::move(cancelArea));
    return Modal("LoadingPanel", kSheetWidth, {Message("Please wait...")}, std::move(look))
        .Hidden()
        .Into(&DatabaseManager::LoadingPanel);
}

Node SessionPanels::InfoPanel() {
    return MessageBox("InfoPanel", ServerMessage(), &DatabaseManager::InfoPanel);
}

Node SessionPanels::ForceUpdatePanel() {
    return MessageBox("ForceUpdatePanel", Message("A new version of the game is out. Please update to play."),
                      &DatabaseManager::ForceUpdatePanel,
                      {Narrow(Button("UpdateButton", "Update", kButton)).OnClick(&DatabaseManager::OpenPlayStore)});
}

Node SessionPanels::Canvas() {
    return Node::Element("SessionCanvas", UiRect{})
        .With<gw::Canvas>([](gw::Canvas& c) { c.sortingOrder = kSortingOrder; })
        .Children({
            LoadingPanel(),
            InfoPanel(),
            MessageBox("NetworkErrorPanel", Message("Cannot reach the server. Check your connection and try again."),
                       &DatabaseManager::NetworkErrorPanel),
            MessageBox("MaintenancePanel", Message("The game is under maintenance. Please come back later."),
                       &DatabaseManager::MaintenancePanel),
            ForceUpdatePanel(),
            MessageBox("ServerProblemPanel", Message("The server has a problem. Please try again later."),
                       &DatabaseManager::ServerProblemPanel),
            MessageBox("AccountCollidePanel", Message("This account is in use on another device."),
                       &DatabaseManager::AccountCollidePanel),
        });
}

}  // namespace gushwell
