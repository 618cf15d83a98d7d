/*
 * Builds a plain field scene, a single message panel showing the env code, for any scene name that
 * starts with the prefix.
 */
#include "game/scenes/MiningScene.h"

#include "engine/blueprint/Blueprint.h"
#include "engine/scene/SceneRegistry.h"
#include "game/scenes/LoadingScreen.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using namespace widget;

// The table is made on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<MiningScene::Layout>& MiningScene::Layouts() {
    // One row per field of the map (game/map/MapFields), land 1 to 3, sea 4 to 6.
    static const std::vector<Layout> layouts{
        {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"},
    };
    return layouts;
}

MiningScene::Layout MiningScene::LayoutOf(const std::string& env) {
    for (const auto& layout : Layouts())
        if (layout.env == env) return layout;
    // An unknown code still gives a usable layout: "7" yields one whose env is "7".
    return Layout{env};
}

std::vector<Node> MiningScene::Blueprint(const Layout& layout) {
    return LoadingScreen::Scene({
        MessagePanel("FieldPanel", layout.env, Palette::Panel),
    });
}

void MiningScene::Register(gw::SceneRegistry& scenes) {
    std::vector<std::string> examples;
    for (const auto& layout : Layouts()) examples.push_back(kPrefix + layout.env);
    scenes.RegisterPrefix(
        kPrefix,
        [](const std::string& name) {
            // Cuts the prefix off by length, so "Mining 4" is looked up as "4".
            gw::Blueprint::Build(Blueprint(LayoutOf(name.substr(std::string(kPrefix).size()))));
        },
        examples);
}

}  // namespace gushwell
