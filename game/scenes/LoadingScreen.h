#pragma once
// What every scene of the game has: a screen-space canvas "Canvas" holding
// the scene's own panels and, on top, the loader's full-screen loading
// screen (hidden until a long load shows it), and the scene loader
// "SceneLoader".
#include <vector>

#include "engine/blueprint/Node.h"

namespace gushwell {

class LoadingScreen {
public:
    // A scene's roots: the canvas with `panels` and the loading screen, the
    // loader, then `roots`.
    static std::vector<gw::Node> Scene(std::vector<gw::Node> panels, std::vector<gw::Node> roots = {});
};

}  // namespace gushwell
