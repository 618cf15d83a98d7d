#pragma once
// For a scene still built object by object: the common part of every scene
// (LoadingScreen's canvas with the loading screen, and the scene loader),
// built from its blueprint. New scenes are blueprints (LoadingScreen::Scene).
namespace gw {
class GameObject;
}

namespace gushwell {

class SceneKit {
public:
    // The canvas root ("Canvas"), with "Canvas/LoadingScreen" and a "SceneLoader" root.
    static gw::GameObject* BuildCommon();
};

}  // namespace gushwell
