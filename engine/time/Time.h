#pragma once
// Frame time of the current engine: scaled and real deltas, time since start,
// frame count and time scale.
#include <cstdint>

namespace gw {

struct TimeState {
    double deltaTime = 0;          // scaled
    double unscaledDeltaTime = 0;  // real
    double time = 0;               // scaled time since start
    double realtimeSinceStartup = 0;
    double timeScale = 1;
    int64_t frameCount = 0;

    void Advance(double realDelta);
    // Real time that passes without a frame (the application paused).
    void PassRealTime(double seconds);
};

class Time {
public:
    static double deltaTime();
    static double unscaledDeltaTime();
    static double time();
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static double timeScale();
    static void SetTimeScale(double scale);
};

}  // namespace gw
