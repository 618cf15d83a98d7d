#pragma once
// The result of an asynchronous platform call (a Firebase sign-in, a token
// request), polled once a frame. It is completed for any end state: done,
// cancelled or faulted; a task waits for it with `co_await WaitFor(op)` and
// then asks which end it reached. Only the first end state counts.
#include <string>
#include <utility>

#include "engine/tasks/Pollable.h"

namespace gw {

enum class OperationStatus { Pending, Succeeded, Cancelled, Faulted };

template <class T>
class PlatformOperation : public Pollable {
public:
    bool IsDone() const override { return status_ != OperationStatus::Pending; }
    // Ended in any way (the platform's meaning of "completed").
    bool IsCompleted() const { return IsDone(); }
    bool IsCompletedSuccessfully() const { return status_ == OperationStatus::Succeeded; }
    bool IsCanceled() const { return status_ == OperationStatus::Cancelled; }
    bool IsFaulted() const { return status_ == OperationStatus::Faulted; }
    OperationStatus status() const { return status_; }

    // The value of a successful end; a default value otherwise.
    const T& result() const { return result_; }
    // The full text of the fault (empty unless faulted).
    const std::string& error() const { return error_; }

    // Called by the service that runs the operation, on the main thread.
    void Succeed(T value) {
        if (IsDone()) return;
        result_ = std::move(value);
        status_ = OperationStatus::Succeeded;
    }
    void Cancel() {
        if (!IsDone()) status_ = OperationStatus::Cancelled;
    }
    void Fail(std::string error) {
        if (IsDone()) return;
        error_ = std::move(error);
        status_ = OperationStatus::Faulted;
    }

private:
    OperationStatus status_ = OperationStatus::Pending;
    T result_{};
    std::string error_;
};

}  // namespace gw
