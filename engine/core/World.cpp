#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Time.h"

namespace gw {
namespace {

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

World::~World() { DestroyAll(); }

void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    auto batch = std::move(deferredAwake_);
    deferredAwake_.clear();
    for (auto* c : batch) c->deferredAwake_ = false;
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (c->IsDestroyed() || !c->gameObject_->activeInHierarchy()) continue;
        if (!c->awoken_) Awaken(c);
        if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->IsDestroyed()) Enable(c);
    }
}

void World::AddRoot(std::shared_ptr<GameObject> root) { sceneRoots_.push_back(std::move(root)); }

std::shared_ptr<GameObject> World::TakeRoot(GameObject* root) {
    for (auto* list : {&sceneRoots_, &persistentRoots_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == root; });
        if (it != list->end()) {
            auto keep = *it;
            list->erase(it);
            return keep;
        }
    }
    return nullptr;
}

void World::OnComponentAdded(Component* c) {
    c->registryIndex_ = components_.size();
    components_.push_back(c);
    if (building()) {
        c->deferredAwake_ = true;
        deferredAwake_.push_back(c);
        return;
    }
    if (!c->gameObject_->activeInHierarchy()) return;
    Awaken(c);
    if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->IsDestroyed()) Enable(c);
}

void World::OnActivated(GameObject* object) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->deferredAwake_ || c->IsDestroyed()) continue;
        if (!c->awoken_) Awaken(c);
        if (c->enabled_ && object->activeInHierarchy() && !c->IsDestroyed()) Enable(c);
    }
}

void World::OnDeactivated(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        Disable(c);
        c->StopAllTasks();
    }
}

void World::OnEnabledChanged(Component* c) {
    if (!c->awoken_ || c->IsDestroyed() || !c->gameObject_->activeInHierarchy()) return;
    if (c->enabled_)
        Enable(c);
    else
        Disable(c);
}

void World::Awaken(Component* c) {
    c->awoken_ = true;
    c->Awake();
}

void World::Enable(Component* c) {
    if (c->live_) return;
    c->live_ = true;
    ++liveCount_;
    c->OnEnable();
    if (!c->started_ && !c->pendingStart_) {
        c->pendingStart_ = true;
        pendingStart_.push_back(c);
    }
}

void World::Disable(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    --liveCount_;
    c->OnDisable();
}

void World::Destroy(Object* target, double delaySeconds) {
    if (!target || target->IsDestroyed()) return;
    pendingDestroy_.push_back({Ref<Object>(target), Time::time() + delaySeconds, delaySeconds <= 0});
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* root = object->root();
    if (root != object) Log::Warning("DontDestroyOnLoad works on root objects; keeping the whole tree of " + root->name());
    if (root->persistentRoot_) return;
    auto keep = TakeRoot(root);
    if (!keep) return;
    root->persistentRoot_ = true;
    persistentRoots_.push_back(std::move(keep));
}

void World::DestroySceneObjects() {
    auto roots = sceneRoots_;
    for (auto& r : roots) DestroyNow(r.get());
}

void World::DestroyAll() {
    auto roots = sceneRoots_;
    roots.insert(roots.end(), persistentRoots_.begin(), persistentRoots_.end());
    for (auto& r : roots) DestroyNow(r.get());
    pendingDestroy_.clear();
    graveyard_.clear();
}

void World::RunDestroyHooks(GameObject* object) {
    object->destroying_ = true;
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->IsDestroyed()) continue;
        Disable(c);
        c->StopAllTasks();
        if (c->awoken_) c->OnDestroy();
    }
    auto children = object->children_;
    for (auto& child : children) RunDestroyHooks(child.get());
}

void World::MarkDestroyed(GameObject* object) {
    object->destroyed_ = true;
    for (auto& c : object->components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            Unregister(c.get());
        }
    }
    for (auto& child : object->children_) MarkDestroyed(child.get());
}

void World::Unregister(Component* c) {
    if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
        components_[c->registryIndex_] = nullptr;
        ++holes_;
    }
    if (c->pendingStart_) EraseValue(pendingStart_, c);
    if (c->deferredAwake_) EraseValue(deferredAwake_, c);
    c->pendingStart_ = c->deferredAwake_ = false;
}

void World::DestroyNow(Object* target) {
    if (!target || target->IsDestroyed()) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        if (object->destroying_) return;
        RunDestroyHooks(object);
        std::shared_ptr<GameObject> keep;
        if (auto* p = object->parent_) {
            auto it = std::find_if(p->children_.begin(), p->children_.end(),
                                   [&](const auto& ch) { return ch.get() == object; });
            if (it != p->children_.end()) {
                keep = *it;
                p->children_.erase(it);
            }
            object->parent_ = nullptr;
        } else {
            keep = TakeRoot(object);
        }
        MarkDestroyed(object);
        if (keep) graveyard_.push_back(std::move(keep));
        return;
    }
    auto* c = static_cast<Component*>(target);
    Disable(c);
    c->StopAllTasks();
    if (c->awoken_) c->OnDestroy();
    if (c->IsDestroyed()) return;
    c->destroyed_ = true;
    Unregister(c);
    auto& list = c->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        graveyard_.push_back(*it);
        list.erase(it);
    }
}

void World::ApplyDestruction() {
    const double now = Time::time();
    // Destruction hooks may ask for more destruction; those take effect in
    // this same pass, up to a bound that stops a runaway chain.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) {
            if (p.immediate || now >= p.dueTime - 1e-9)
                due.push_back(std::move(p));
            else
                later.push_back(std::move(p));
        }
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due)
            if (auto* t = p.target.Get()) DestroyNow(t);
    }
    graveyard_.clear();
    if (holes_ > 64 && holes_ * 4 > components_.size()) Compact();
}

void World::Compact() {
    size_t j = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]) continue;
        components_[i]->registryIndex_ = j;
        components_[j++] = components_[i];
    }
    components_.resize(j);
    holes_ = 0;
}

void World::RunStartPhase() {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto* c : batch) c->pendingStart_ = false;
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (c->IsDestroyed() || c->started_) continue;
        if (!c->live_) continue;  // started again when it is next enabled
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_) c->Update();
    }
}

void World::RunLateUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_) c->LateUpdate();
    }
}

void World::Broadcast(const std::function<void(Component&)>& call) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_) call(*c);
    }
}

}  // namespace gw
