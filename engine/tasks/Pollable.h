#pragma once
// An operation that completes some frames later (an HTTP exchange, a platform
// call). A resumable task waits on it with `co_await WaitFor(op)`; it is tested
// once a frame.
namespace gw {

class Pollable {
public:
    virtual ~Pollable() = default;
    virtual bool IsDone() const = 0;
};

}  // namespace gw
