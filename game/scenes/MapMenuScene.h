#pragma once
// "MapMenu": the map of oil fields.
#include <vector>

#include "engine/blueprint/Node.h"
#include "game/foundation/SceneNames.h"

namespace gw {
class SceneRegistry;
}

namespace gushwell {

class MapMenuScene {
public:
    static constexpr const char* kName = SceneNames::kMap;

    static std::vector<gw::Node> Blueprint();
    // The scene and its templates.
    static void Register(gw::SceneRegistry& scenes);
};

}  // namespace gushwell
