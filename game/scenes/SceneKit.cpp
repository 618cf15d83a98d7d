#include "game/scenes/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/foundation/LoadingScene.h"

namespace gushwell {

gw::GameObject* SceneKit::Panel(const std::string& name, gw::GameObject* parent, const std::string& text) {
    auto* panel = gw::Ui::CreateElement(name, parent);
    panel->GetComponent<gw::RectTransform>()->Stretch(0, 0, 0, 0);
    panel->AddComponent<gw::Image>();
    auto* label = gw::Ui::CreateElement("Text", panel);
    label->GetComponent<gw::RectTransform>()->sizeDelta = {900, 200};
    label->AddComponent<gw::Text>(text);
    return panel;
}

gw::GameObject* SceneKit::BuildCommon() {
    auto* canvas = gw::Ui::CreateCanvas("Canvas");
    auto* screen = Panel("LoadingScreen", canvas, "Loading...");
    screen->SetActive(false);
    auto* loader = gw::GameObject::Create("SceneLoader")->AddComponent<LoadingScene>();
    loader->loadingScreen = screen;
    return canvas;
}

}  // namespace gushwell
