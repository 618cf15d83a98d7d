#pragma once
// Resumable tasks: C++20 coroutines that a component starts and owns, stepped
// once a frame (after Update, before LateUpdate).
//
//   Task Loader::Run() {
//       co_await WaitForSeconds(0.5);
//       co_await WaitUntil([this] { return ready_; });
//       co_await Child();            // another task, run to its end
//   }
//   StartTask(Run());
//
// Keep coroutines simple for g++ 12: no capturing lambda coroutines,
// parameters by value, one plain co_await per statement.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tasks/Pollable.h"

namespace gw {

class Component;
struct TaskState;

// Waits a task can co_await.
struct NextFrame {};
struct WaitForSeconds {  // scaled time; 0 or less means the next frame
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
};
struct WaitForSecondsRealtime {  // real time, unaffected by the time scale
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
};
// Tested once a frame. g++ 12 mishandles a closure with non-trivial
// captures (a Ref, a string) built inside a co_await expression: it is
// destroyed once too often. Conditions may therefore capture only trivially
// destructible values (`this`, pointers, numbers); test a Ref in a loop of
// `co_await NextFrame{}` instead.
struct WaitUntil {
    std::function<bool()> condition;
    template <class F>
    explicit WaitUntil(F f) : condition(std::move(f)) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "capture only `this`, pointers or numbers in a wait condition");
    }
};
struct WaitWhile {
    std::function<bool()> condition;
    template <class F>
    explicit WaitWhile(F f) : condition(std::move(f)) {
        static_assert(std::is_trivially_destructible_v<F>,
                      "capture only `this`, pointers or numbers in a wait condition");
    }
    // For conditions built outside the co_await expression.
    static WaitWhile Prebuilt(std::function<bool()> c) {
        WaitWhile w([] { return false; });
        w.condition = std::move(c);
        return w;
    }
};
struct WaitForOperation {  // an HTTP exchange or a polled platform operation
    std::shared_ptr<const Pollable> operation;
};
template <class T>
WaitForOperation WaitFor(std::shared_ptr<T> op) {
    return WaitForOperation{std::static_pointer_cast<const Pollable>(std::move(op))};
}

enum class WaitKind : uint8_t { None, NextFrame, ScaledUntil, RealUntil, Condition, Operation, Child };

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;
        double until = 0;
        std::function<bool()> condition;
        bool conditionNegated = false;
        std::shared_ptr<const Pollable> operation;
        Handle parent;
        TaskState* state = nullptr;
        bool done = false;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();

        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(WaitForOperation w);
        Task&& await_transform(Task&& child) { return std::move(child); }
    };

    // Awaiting a task runs it as a child, to its end, inside the same task.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

// What the scheduler keeps of a started task.
struct TaskState {
    Task::Handle root;
    Task::Handle leaf;  // innermost running coroutine
    Component* owner = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool failed = false;
};

// A weak handle on a started task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->finished && !s->stopRequested;
    }
    std::shared_ptr<TaskState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<TaskState> state_;
};

// Waits until another task, started on its own, has ended.
inline WaitWhile WaitForTask(TaskHandle handle) {
    return WaitWhile::Prebuilt([handle] { return handle.IsRunning(); });
}

}  // namespace gw
