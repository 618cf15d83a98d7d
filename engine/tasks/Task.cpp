#include "engine/tasks/Task.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace gw {
namespace {

Task::Suspend Arm(Task::promise_type& p, WaitKind kind) {
    p.wait = kind;
    p.waitFrame = Time::frameCount();
    return {};
}

// Absorbs the rounding of summed frame steps, so a 0.5 s wait at 1/60 s a
// frame ends after 30 frames, not 31.
constexpr double kEpsilon = 1e-9;

}  // namespace

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.done = true;
    TaskState* state = p.state;
    if (p.parent && state && !state->failed) {
        state->leaf = p.parent;
        p.parent.promise().wait = WaitKind::None;
        return p.parent;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    if (state) state->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("task ended by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("task ended by an exception");
    }
}

Task::Suspend Task::promise_type::await_transform(NextFrame) { return Arm(*this, WaitKind::NextFrame); }

Task::Suspend Task::promise_type::await_transform(WaitForSeconds w) {
    if (w.seconds <= 0) return Arm(*this, WaitKind::NextFrame);
    until = Time::time() + w.seconds - kEpsilon;
    return Arm(*this, WaitKind::ScaledUntil);
}

Task::Suspend Task::promise_type::await_transform(WaitForSecondsRealtime w) {
    if (w.seconds <= 0) return Arm(*this, WaitKind::NextFrame);
    until = Time::realtimeSinceStartup() + w.seconds - kEpsilon;
    return Arm(*this, WaitKind::RealUntil);
}

Task::Suspend Task::promise_type::await_transform(WaitUntil w) {
    condition = std::move(w.condition);
    conditionNegated = false;
    return Arm(*this, WaitKind::Condition);
}

Task::Suspend Task::promise_type::await_transform(WaitWhile w) {
    condition = std::move(w.condition);
    conditionNegated = true;
    return Arm(*this, WaitKind::Condition);
}

Task::Suspend Task::promise_type::await_transform(WaitForOperation w) {
    operation = std::move(w.operation);
    return Arm(*this, WaitKind::Operation);
}

std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& pp = parent.promise();
    auto& cp = child.promise();
    cp.parent = parent;
    cp.state = pp.state;
    pp.wait = WaitKind::Child;
    if (pp.state) pp.state->leaf = child;
    return child;
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

}  // namespace gw
