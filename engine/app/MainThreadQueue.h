#pragma once
// Calls waiting for the main thread. Each runs at the first Drain of a frame
// later than the one it was posted in, so a result never arrives inside the
// call that asked for it, nor later in the same frame's poll phase.
#include <cstdint>
#include <deque>
#include <functional>

namespace gw {

class MainThreadQueue {
public:
    void Post(std::function<void()> call);
    // Runs the calls posted before the current frame, in order; calls posted
    // meanwhile wait for the next frame.
    void Drain();
    size_t size() const { return items_.size(); }
    void Clear() { items_.clear(); }

private:
    struct Item {
        int64_t frame;
        std::function<void()> call;
    };
    std::deque<Item> items_;
};

}  // namespace gw
