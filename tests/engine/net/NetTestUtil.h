#pragma once
// Bounded frame loops for the network tests: wait for I/O, poll, repeat.
#include <chrono>
#include <functional>

#include "engine/core/EngineSystem.h"

namespace gw::test {

// Polls `system` as the engine would, once per simulated frame, until `done`
// holds or `timeout` of real time has passed. Returns whether `done` held.
inline bool PollUntil(EngineSystem& system, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        system.WaitForIo(std::chrono::milliseconds(10));
        system.Poll();
    }
    return true;
}

// Runs frames for `duration` of real time (to let I/O arrive that must not yet
// be dispatched, or to show that nothing more comes).
inline void PollFor(EngineSystem& system, std::chrono::milliseconds duration) {
    PollUntil(system, [] { return false; }, duration);
}

}  // namespace gw::test
