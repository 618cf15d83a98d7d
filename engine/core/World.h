#pragma once
// Every live object and component of the current engine: the active scene's
// roots, the persistent roots, the component registry in creation order, the
// lifecycle hooks and deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Objects created between Begin and End (a scene build, a template) get
    // Awake/OnEnable only once the whole tree exists, in creation order.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    void Destroy(Object* target, double delaySeconds = 0);
    void DontDestroyOnLoad(GameObject* object);
    // Destroys every non-persistent root now (scene activation).
    void DestroySceneObjects();
    // Destroys everything now (shutdown).
    void DestroyAll();

    const std::vector<std::shared_ptr<GameObject>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::shared_ptr<GameObject>>& persistentRoots() const { return persistentRoots_; }
    const std::vector<Component*>& components() const { return components_; }

    // Frame phases.
    void RunStartPhase();
    void RunUpdate();
    void RunLateUpdate();
    void ApplyDestruction();
    void Broadcast(const std::function<void(Component&)>& call);

    size_t liveComponentCount() const { return liveCount_; }

    // Internal plumbing used by GameObject and Component.
    void AddRoot(std::shared_ptr<GameObject> root);
    std::shared_ptr<GameObject> TakeRoot(GameObject* root);
    void OnComponentAdded(Component* c);
    void OnActivated(GameObject* object);    // became active in hierarchy
    void OnDeactivated(GameObject* object);  // stopped being active in hierarchy
    void OnEnabledChanged(Component* c);

private:
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
        bool immediate;
    };

    void Awaken(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void DestroyNow(Object* target);
    void RunDestroyHooks(GameObject* object);
    void MarkDestroyed(GameObject* object);
    void Unregister(Component* c);
    void Compact();

    std::vector<std::shared_ptr<GameObject>> sceneRoots_;
    std::vector<std::shared_ptr<GameObject>> persistentRoots_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> deferredAwake_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    size_t holes_ = 0;
    size_t liveCount_ = 0;
    int buildDepth_ = 0;
};

}  // namespace gw
