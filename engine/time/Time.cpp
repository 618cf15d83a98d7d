#include "engine/time/Time.h"

#include <algorithm>

#include "engine/root/Engine.h"

namespace gw {

void TimeState::Advance(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    time += deltaTime;
    realtimeSinceStartup += realDelta;
    ++frameCount;
}

void TimeState::PassRealTime(double seconds) { realtimeSinceStartup += std::max(0.0, seconds); }

namespace {
TimeState& State() { return Engine::Current().timeState(); }
}  // namespace

double Time::deltaTime() { return State().deltaTime; }
double Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return State().time; }
double Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
int64_t Time::frameCount() { return State().frameCount; }
double Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(double scale) { State().timeScale = std::max(0.0, scale); }

}  // namespace gw
