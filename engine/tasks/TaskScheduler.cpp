#include "engine/tasks/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace gw {

TaskScheduler::~TaskScheduler() {
    for (auto& s : states_) Kill(*s);
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
    auto handle = task.Release();
    if (!handle) return {};
    auto state = std::make_shared<TaskState>();
    state->root = state->leaf = handle;
    state->owner = owner;
    handle.promise().state = state.get();
    owner->tasks_.push_back(state);
    states_.push_back(state);
    Step(*state);
    return TaskHandle(state);
}

void TaskScheduler::Step(TaskState& s) {
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.stopRequested || s.failed || s.root.done()) Finish(s);
}

void TaskScheduler::Finish(TaskState& s) {
    if (s.finished) return;
    if (s.root) s.root.destroy();
    s.root = s.leaf = {};
    s.finished = true;
    if (s.owner) {
        std::erase_if(s.owner->tasks_, [&](const auto& p) { return p.get() == &s; });
        s.owner = nullptr;
    }
}

void TaskScheduler::Kill(TaskState& s) {
    if (s.finished) return;
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    if (s.root) s.root.destroy();
    s.root = s.leaf = {};
    s.finished = true;
    s.owner = nullptr;
}

bool TaskScheduler::Ready(const Task::promise_type& p, const TimeState& t) {
    if (t.frameCount <= p.waitFrame) return false;
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledUntil: return t.time >= p.until;
        case WaitKind::RealUntil: return t.realtimeSinceStartup >= p.until;
        case WaitKind::Condition: return p.condition ? (p.condition() != p.conditionNegated) : true;
        case WaitKind::Operation: return !p.operation || p.operation->IsDone();
        case WaitKind::Child: return false;
    }
    return false;
}

void TaskScheduler::ResumeReady(const TimeState& time) {
    // Index loop: tasks started while stepping are appended and wait for a later frame.
    for (size_t i = 0; i < states_.size(); ++i) {
        TaskState* s = states_[i].get();
        if (s->finished) continue;
        if (!Ready(s->leaf.promise(), time)) continue;
        Step(*s);
    }
    // Tasks end here or are killed by their owner at any time; drop them now.
    std::erase_if(states_, [](const auto& s) { return s->finished; });
}

size_t TaskScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace gw
