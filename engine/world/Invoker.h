#pragma once
// Timed calls that belong to a component: once after a delay, or repeatedly
// at a fixed rate, on scaled time. They run as the owner's tasks, so they end
// when the owner's object is hidden or destroyed (and are not resumed when it
// is shown again). Keep one as a member of the component:
//
//   Invoker invoker_{this};
//   void Start() override { invoker_.InvokeRepeating([this] { Wander(); }, 5.0, rate_); }
//
// Calls happen when tasks resume (after Update, before LateUpdate), in the
// first frame at or past each due time. Due times keep their grid: a call at
// 5 s with a rate of 13.2 s is followed by calls at 18.2 s, 31.4 s, ... A frame
// longer than the rate makes one call, not a burst. Calls cannot start while
// the owner's object is inactive.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace gw {

class Invoker {
public:
    explicit Invoker(Component* owner) : rawOwner_(owner) {}
    Invoker(const Invoker&) = delete;
    Invoker& operator=(const Invoker&) = delete;
    ~Invoker() { CancelInvoke(); }

    // A negative or non-finite delay counts as 0 (the next frame).
    void Invoke(std::function<void()> call, double delaySeconds);
    // A rate of 0 or less calls every frame.
    void InvokeRepeating(std::function<void()> call, double delaySeconds, double rateSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

private:
    static Task Run(std::function<void()> call, double due, double rate, bool repeat);
    void Start(std::function<void()> call, double delaySeconds, double rateSeconds, bool repeat);
    // The owner while it lives. The weak handle is taken at first use: while
    // the owner is still being constructed it has none to give.
    Component* Owner();

    Component* rawOwner_;
    Ref<Component> owner_;
    bool bound_ = false;
    std::vector<TaskHandle> handles_;
};

}  // namespace gw
