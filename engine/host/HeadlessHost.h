#pragma once
// Runs frames of a fixed step, paced in real time (sleeping until the next
// one is due), with no window. A window host derives from it and adds its
// events before and its drawing after each frame, so both run the same frames.
// Unpaced, frames run back to back (a fuzzer's client, whose clock is its own).
#include "engine/root/Engine.h"

namespace gw {

class HeadlessHost {
public:
    explicit HeadlessHost(Engine& engine, double stepSeconds = 1.0 / 60.0, bool paced = true);
    virtual ~HeadlessHost() = default;

    void RunFrames(int count);
    void RunFor(double seconds);
    // Until the engine is asked to quit (or SIGINT/SIGTERM arrives).
    void RunUntilQuit();

    double step() const { return step_; }
    Engine& engine() { return engine_; }

protected:
    virtual void BeforeFrame() {}
    virtual void AfterFrame() {}
    // Called from AfterFrame when the frame was shown at the display's
    // refresh, having waited for it: the next frame is then due at once.
    void ShownOnRefresh() { shownOnRefresh_ = true; }

private:
    void PacedFrame();

    Engine& engine_;
    double step_;
    bool paced_;
    double nextDeadline_ = -1;
    bool shownOnRefresh_ = false;
};

}  // namespace gw
