#include "game/scenes/LoadingScreen.h"

#include "engine/ui/Canvas.h"
#include "game/loader/LoadingScene.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;

Node LoadingScreen::Screen() {
    return widget::MessagePanel("LoadingScreen", "Loading...", Palette::Panel)
        .Hidden()
        .Into(&LoadingScene::loadingScreen);
}

std::vector<Node> LoadingScreen::Scene(std::vector<Node> panels, std::vector<Node> roots) {
    // Last child: drawn over the scene's panels while a long load runs.
    panels.push_back(Screen());
    std::vector<Node> scene{
        Node::Element("Canvas", UiRect{}, std::move(panels)).With<gw::Canvas>(),
        Node::Named("SceneLoader").With<LoadingScene>(),
    };
    for (auto& root : roots) scene.push_back(std::move(root));
    return scene;
}

}  // namespace gushwell
