#include "engine/world/Invoker.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace gw {
namespace {
constexpr double kSlack = 1e-9;
double NonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }
}  // namespace

Task Invoker::Run(std::function<void()> call, double due, double rate, bool repeat) {
    for (;;) {
        co_await WaitUntil([due] { return Time::time() >= due - kSlack; });
        if (call) call();
        if (!repeat) co_return;
        const double now = Time::time();
        if (rate <= 0) {
            due = now;
        } else {
            due += rate;
            if (due <= now + kSlack) due += std::ceil((now + kSlack - due) / rate) * rate;
        }
    }
}

Component* Invoker::Owner() {
    if (!bound_ && rawOwner_ && !rawOwner_->weak_from_this().expired()) {
        owner_.Reset(rawOwner_);
        bound_ = true;
    }
    return owner_.Get();
}

void Invoker::Start(std::function<void()> call, double delaySeconds, double rateSeconds, bool repeat) {
    auto* owner = Owner();
    if (!owner) return;
    std::erase_if(handles_, [](const TaskHandle& h) { return !h.IsRunning(); });
    auto handle = owner->StartTask(Run(std::move(call), Time::time() + NonNegative(delaySeconds),
                                       NonNegative(rateSeconds), repeat));
    if (handle.IsRunning()) handles_.push_back(handle);
}

void Invoker::Invoke(std::function<void()> call, double delaySeconds) {
    Start(std::move(call), delaySeconds, 0, false);
}

void Invoker::InvokeRepeating(std::function<void()> call, double delaySeconds, double rateSeconds) {
    Start(std::move(call), delaySeconds, rateSeconds, true);
}

void Invoker::CancelInvoke() {
    auto handles = std::move(handles_);
    handles_.clear();
    if (handles.empty()) return;
    if (auto* owner = owner_.Get())
        for (const auto& h : handles) owner->StopTask(h);
}

bool Invoker::IsInvoking() const {
    return std::any_of(handles_.begin(), handles_.end(), [](const TaskHandle& h) { return h.IsRunning(); });
}

}  // namespace gw
