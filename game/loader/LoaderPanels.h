#pragma once
// The scene loader's one panel: the full-screen loading screen that the
// long form shows, hidden until then. Every scene places it last on its
// canvas (game/scenes/LoadingScreen).
#include "engine/blueprint/Node.h"

namespace gushwell {

class LoaderPanels {
public:
    // "LoadingScreen", bound to the loader's field.
    static gw::Node LoadingScreen();
};

}  // namespace gushwell
