#include "game/loader/LoadingScene.h"

#include "engine/core/Objects.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

// A held scene load owned by a load task. When the task ends before it let
// the load through (its loader destroyed with the scene another load
// activated, or on its own), the load is dropped: held with nobody left to
// release it, it would keep every later load queued behind it.
class HeldLoad {
public:
    explicit HeldLoad(std::shared_ptr<gw::AsyncOperation> operation) : operation_(std::move(operation)) {
        operation_->allowSceneActivation = false;
    }
    HeldLoad(const HeldLoad&) = delete;
    HeldLoad& operator=(const HeldLoad&) = delete;
    ~HeldLoad() {
        if (!operation_->allowSceneActivation) operation_->Cancel();
    }
    void Release() { operation_->allowSceneActivation = true; }
    void Drop() { operation_->Cancel(); }

private:
    std::shared_ptr<gw::AsyncOperation> operation_;
};

}  // namespace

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
    HeldLoad load(gw::SceneManager::LoadSceneAsync(scene));
    if (!data.Is(nullptr)) {
        // A session object destroyed while we wait means the session ended
        // (the login scene is on its way): the held load is dropped rather
        // than let through to a scene with nobody signed in.
        while (data && !data->id.has_value()) co_await gw::NextFrame{};
        if (!data) {
            load.Drop();
            co_return;
        }
    }
    co_await gw::WaitForSecondsRealtime(2.0);
    load.Release();
    gw::Time::SetTimeScale(1.0);
}

void LoadingScene::LoadScene(const std::string& scene) { StartTask(LoadSceneAsync(scene)); }

gw::Task LoadingScene::LoadSceneAsync(std::string scene) {
    HeldLoad load(gw::SceneManager::LoadSceneAsync(scene));
    co_await gw::WaitForSecondsRealtime(2.1);
    load.Release();
    gw::Time::SetTimeScale(1.0);
}

std::string LoadingScene::GetSceneName() { return gw::SceneManager::GetActiveSceneName(); }

}  // namespace gushwell
