#pragma once
// Scenes by name, and the loads in progress. A scene is a builder function
// that creates its root objects; a family of scenes (one per field) is one
// builder registered for a name prefix.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"

namespace gw {

class World;

using SceneBuilder = std::function<void(const std::string& sceneName)>;

class SceneRegistry {
public:
    void Register(const std::string& name, SceneBuilder builder);
    // `examples`: names of the family that the binding test builds.
    void RegisterPrefix(const std::string& prefix, SceneBuilder builder, std::vector<std::string> examples = {});
    bool Has(const std::string& name) const;
    // Every scene registered by name, and the families' examples.
    std::vector<std::string> Names() const;

    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, int64_t frame);
    // Frame phase 4: activates the oldest load if it may.
    void ActivateReady(World& world, int64_t frame);

    const std::string& activeSceneName() const { return active_; }
    bool loading() const { return !pending_.empty(); }

private:
    const SceneBuilder* Find(const std::string& name) const;

    std::map<std::string, SceneBuilder> byName_;
    std::map<std::string, SceneBuilder> byPrefix_;
    std::map<std::string, std::vector<std::string>> examples_;
    std::deque<std::shared_ptr<AsyncOperation>> pending_;
    std::string active_;
};

// The current engine's scenes.
class SceneManager {
public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& GetActiveSceneName();
};

}  // namespace gw
