#pragma once
// The reply mechanism of the scripted stand-ins: a test queues the outcomes
// that the next calls get. A call that finds an outcome queued gets it on the
// next frame; a call that finds none waits, and the next outcome queued goes
// to it (again on the next frame). Delivery happens in Drain, on the main thread.
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "engine/app/MainThreadQueue.h"
#include "engine/services/PlatformOperation.h"

namespace gw {

// What a scripted operation ends with.
template <class T>
struct ScriptedOutcome {
    OperationStatus status = OperationStatus::Succeeded;
    T value{};
    std::string error;

    static ScriptedOutcome Succeeded(T value) { return {OperationStatus::Succeeded, std::move(value), {}}; }
    static ScriptedOutcome Cancelled() { return {OperationStatus::Cancelled, T{}, {}}; }
    static ScriptedOutcome Faulted(std::string error) { return {OperationStatus::Faulted, T{}, std::move(error)}; }
};

template <class Call, class Outcome>
class ScriptedReplies {
public:
    using Deliver = std::function<void(Call& call, const Outcome& outcome)>;

    explicit ScriptedReplies(Deliver deliver) : deliver_(std::move(deliver)) {}
    ScriptedReplies(const ScriptedReplies&) = delete;
    ScriptedReplies& operator=(const ScriptedReplies&) = delete;

    void Arrive(Call call) {
        if (outcomes_.empty()) {
            waiting_.push_back(std::move(call));
            return;
        }
        Schedule(std::move(call), std::move(outcomes_.front()));
        outcomes_.pop_front();
    }

    void Queue(Outcome outcome) {
        if (waiting_.empty()) {
            outcomes_.push_back(std::move(outcome));
            return;
        }
        Schedule(std::move(waiting_.front()), std::move(outcome));
        waiting_.pop_front();
    }

    void Drain() { queue_.Drain(); }

    // Calls that no outcome has been queued for yet.
    size_t waitingCount() const { return waiting_.size(); }
    // Outcomes queued that no call has taken yet.
    size_t queuedCount() const { return outcomes_.size(); }

private:
    void Schedule(Call call, Outcome outcome) {
        queue_.Post([this, call = std::move(call), outcome = std::move(outcome)]() mutable {
            deliver_(call, outcome);
        });
    }

    Deliver deliver_;
    std::deque<Call> waiting_;
    std::deque<Outcome> outcomes_;
    MainThreadQueue queue_;
};

}  // namespace gw
