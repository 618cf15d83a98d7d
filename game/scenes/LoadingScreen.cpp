#include "game/scenes/LoadingScreen.h"

#include "engine/ui/Canvas.h"
#include "game/loader/LoaderPanels.h"
#include "game/loader/LoadingScene.h"

namespace gushwell {

using gw::Node;

std::vector<Node> LoadingScreen::Scene(std::vector<Node> panels, std::vector<Node> roots) {
    // Last child: drawn over the scene's panels while a long load runs.
    panels.push_back(LoaderPanels::LoadingScreen());
    std::vector<Node> scene{
        Node::Element("Canvas", gw::UiRect{}, std::move(panels)).With<gw::Canvas>(),
        Node::Named("SceneLoader").With<LoadingScene>(),
    };
    for (auto& root : roots) scene.push_back(std::move(root));
    return scene;
}

}  // namespace gushwell
