#pragma once
// What every scene of the game has: a screen-space canvas, a scene loader
// and the loader's full-screen loading screen, hidden until a long load.
#include <string>

namespace gw {
class GameObject;
}

namespace gushwell {

class LoadingScene;

class SceneKit {
public:
    // The canvas root ("Canvas"), with "Canvas/LoadingScreen" and a "SceneLoader" root.
    static gw::GameObject* BuildCommon();
    // A full-screen panel under `parent` with a centred text.
    static gw::GameObject* Panel(const std::string& name, gw::GameObject* parent, const std::string& text);
};

}  // namespace gushwell
