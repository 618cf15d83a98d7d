#include "engine/scene/SceneRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/root/Engine.h"

namespace gw {

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { byName_[name] = std::move(builder); }

void SceneRegistry::RegisterPrefix(const std::string& prefix, SceneBuilder builder,
                                   std::vector<std::string> examples) {
    byPrefix_[prefix] = std::move(builder);
    examples_[prefix] = std::move(examples);
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : byName_) names.push_back(name);
    for (const auto& [prefix, examples] : examples_)
        for (const auto& name : examples) names.push_back(name);
    return names;
}

const SceneBuilder* SceneRegistry::Find(const std::string& name) const {
    if (auto it = byName_.find(name); it != byName_.end()) return &it->second;
    for (const auto& [prefix, builder] : byPrefix_)
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) return &builder;
    return nullptr;
}

bool SceneRegistry::Has(const std::string& name) const { return Find(name) != nullptr; }

std::shared_ptr<AsyncOperation> SceneRegistry::LoadAsync(const std::string& name, int64_t frame) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return std::make_shared<AsyncOperation>(name, frame, false);
    }
    auto op = std::make_shared<AsyncOperation>(name, frame);
    pending_.push_back(op);
    return op;
}

void SceneRegistry::ActivateReady(World& world, int64_t frame) {
    std::erase_if(pending_, [](const auto& op) { return op->cancelled_; });
    for (auto& op : pending_)
        if (frame > op->startFrame_ && op->progress_ < 0.9f) op->progress_ = 0.9f;
    if (pending_.empty()) return;
    auto op = pending_.front();
    if (frame <= op->startFrame_ || !op->allowSceneActivation) return;
    pending_.pop_front();
    const SceneBuilder* builder = Find(op->sceneName_);
    world.DestroySceneObjects();
    active_ = op->sceneName_;
    Trace::Emit("scene", active_);
    world.BeginBuild();
    if (builder) (*builder)(op->sceneName_);
    world.EndBuild();
    op->progress_ = 1.0f;
    op->done_ = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& e = Engine::Current();
    return e.scenes().LoadAsync(name, e.timeState().frameCount);
}

const std::string& SceneManager::GetActiveSceneName() { return Engine::Current().scenes().activeSceneName(); }

}  // namespace gw
