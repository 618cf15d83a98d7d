#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/root/Engine.h"
#include "engine/tasks/TaskScheduler.h"

namespace gw {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    // Normally stopped by destruction already; this covers teardown paths.
    for (auto& s : tasks_) TaskScheduler::Kill(*s);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Current().world().OnEnabledChanged(this);
}

std::string Component::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return name;
}

TaskHandle Component::StartTask(Task task) {
    if (IsDestroyed() || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("a task cannot start on " + ClassName() + " while its object is inactive");
        return {};
    }
    return Engine::Current().tasks().Start(this, std::move(task));
}

void Component::StopTask(const TaskHandle& handle) {
    if (auto s = handle.Lock(); s && s->owner == this) {
        TaskScheduler::Kill(*s);
        std::erase_if(tasks_, [](const auto& t) { return t->finished; });
    }
}

void Component::StopAllTasks() {
    if (tasks_.empty()) return;
    auto tasks = tasks_;
    for (auto& s : tasks) TaskScheduler::Kill(*s);
    std::erase_if(tasks_, [](const auto& s) { return s->finished; });
}

}  // namespace gw
