#pragma once
// A behaviour attached to one GameObject, with the engine's lifecycle hooks.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace gw {

class GameObject;
class Transform;

class Component : public Object {
public:
    // Whether a copy of a live object copies this component (by its copy
    // constructor). Off by default: a component whose state ties it to the
    // engine (a playing voice, a running animation) must not be duplicated.
    // A class that holds only settings and handles turns it on.
    static constexpr bool kCopyable = false;
    using Copier = std::shared_ptr<Component> (*)(const Component& original);

    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    // A disabled behaviour gets no Update; its tasks keep running (hiding the
    // object is what stops them).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // The full class name, namespace included, for the log's caller prefix.
    std::string ClassName() const;

    // Runs `task` now up to its first wait; the task belongs to this component
    // and is stopped when its object is hidden or destroyed.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

    // Text shown by the object-tree dump (UI texts override it).
    virtual std::optional<std::string> DumpText() const { return std::nullopt; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // A copy has the original's settings and enabled flag, and no engine state.
    Component(const Component& other);

private:
    friend class World;
    friend class GameObject;
    friend class TaskScheduler;
    friend class ObjectCopy;

    Copier copier_ = nullptr;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool pendingStart_ = false;
    bool deferredAwake_ = false;  // created inside a build batch
    size_t registryIndex_ = 0;
    std::vector<std::shared_ptr<TaskState>> tasks_;
};

}  // namespace gw
