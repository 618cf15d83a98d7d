#pragma once
// A part of the engine that takes its turn in fixed phases of every frame
// (network polling, input, tweens, animators, audio, rendering). Systems are
// owned by the Engine and run in the order they were added.
#include <chrono>

namespace gw {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Frame phase 2: poll I/O and run queued platform callbacks on the main thread.
    virtual void Poll() {}
    // Frame phase 3.
    virtual void UpdateInput() {}
    // Frame phase 9: advance tweens, animators, agents, audio.
    virtual void Advance() {}
    // Frame phase 11 (window host only).
    virtual void Render() {}

    // Network I/O still in flight. The test driver waits on it before it lets
    // simulated time move on, so that a reply on loopback is never outrun.
    virtual bool HasPendingIo() const { return false; }
    // Blocks up to `timeout` for I/O activity (a reply arriving, a socket event).
    virtual void WaitForIo(std::chrono::milliseconds /*timeout*/) {}
};

}  // namespace gw
