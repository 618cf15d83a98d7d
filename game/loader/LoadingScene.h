#pragma once
// The scene loader of the current scene: the long form (loading screen,
// background load held until the session knows its user id, then 2 s of
// real time) and the short form (activation after 2.1 s of real time).
#include <string>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/SceneSingleton.h"

namespace gushwell {

class DatabaseManager;

class LoadingScene : public SceneSingleton<LoadingScene> {
public:
    // The scene's full-screen loading screen, hidden until the long form shows it.
    gw::Ref<gw::GameObject> loadingScreen;
    static auto BlueprintFields() { return std::tuple(GW_FIELD(LoadingScene, loadingScreen)); }

    // Long form. `data` may be absent: then no user-id wait.
    void LoadScene(const std::string& scene, DatabaseManager* data, double time);
    gw::Task LoadSceneAsync(std::string scene, gw::Ref<DatabaseManager> data, double time);
    // Short form.
    void LoadScene(const std::string& scene);
    gw::Task LoadSceneAsync(std::string scene);

    static std::string GetSceneName();
};

}  // namespace gushwell
