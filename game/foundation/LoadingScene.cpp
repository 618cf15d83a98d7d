#include "game/foundation/LoadingScene.h"

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void LoadingScene::Start() { instance = this; }

void LoadingScene::LoadScene(const std::string& scene, DatabaseManager* data, double time) {
    if (auto* screen = loadingScreen.Get()) screen->SetActive(true);
    // An lvalue: g++ 12 destroys a temporary passed to a coroutine twice.
    gw::Ref<DatabaseManager> session(data);
    StartTask(LoadSceneAsync(scene, session, time));
}

gw::Task LoadingScene::LoadSceneAsync(std::string scene, gw::Ref<DatabaseManager> data, double time) {
    co_await gw::WaitForSeconds(time);
    // Each load keeps its own operation: two loads asked of one loader both
    // run to activation instead of one stranding the other, held, at the
    // front of the engine's queue.
    auto operation = gw::SceneManager::LoadSceneAsync(scene);
    operation->allowSceneActivation = false;
    if (!data.Is(nullptr)) {
        // A session object destroyed while we wait means the session ended
        // (the login scene is on its way): the held load is dropped rather
        // than let through to a scene with nobody signed in.
        while (data && !data->id.has_value()) co_await gw::NextFrame{};
        if (!data) {
            operation->Cancel();
            co_return;
        }
    }
    co_await gw::WaitForSecondsRealtime(2.0);
    operation->allowSceneActivation = true;
    gw::Time::SetTimeScale(1.0);
}

void LoadingScene::LoadScene(const std::string& scene) { StartTask(LoadSceneAsync(scene)); }

gw::Task LoadingScene::LoadSceneAsync(std::string scene) {
    auto operation = gw::SceneManager::LoadSceneAsync(scene);
    operation->allowSceneActivation = false;
    co_await gw::WaitForSecondsRealtime(2.1);
    operation->allowSceneActivation = true;
    gw::Time::SetTimeScale(1.0);
}

std::string LoadingScene::GetSceneName() { return gw::SceneManager::GetActiveSceneName(); }

}  // namespace gushwell
