/*
 * Builds LoadingScreen's scene blueprint from an empty argument and hands back its first root.
 */
#include "game/scenes/SceneKit.h"

#include "engine/blueprint/Blueprint.h"
#include "game/scenes/LoadingScreen.h"

namespace gushwell {

gw::GameObject* SceneKit::BuildCommon() { return gw::Blueprint::Build(LoadingScreen::Scene({})).front(); }

}  // namespace gushwell
