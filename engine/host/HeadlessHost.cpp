#include "engine/host/HeadlessHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cmath>
#include <thread>

namespace gw {
namespace {

std::atomic<bool> g_stopSignal{false};

void OnSignal(int) { g_stopSignal = true; }

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HeadlessHost::HeadlessHost(Engine& engine, double stepSeconds, bool paced)
    : engine_(engine), step_(stepSeconds), paced_(paced) {}

void HeadlessHost::PacedFrame() {
    if (!paced_) {
        BeforeFrame();
        engine_.Frame(step_);
        AfterFrame();
        return;
    }
    const double now = NowSeconds();
    if (nextDeadline_ < 0 || now - nextDeadline_ > 0.25) nextDeadline_ = now;  // first frame, or fell far behind
    BeforeFrame();
    engine_.Frame(step_);
    AfterFrame();
    nextDeadline_ += step_;
    // Waiting for the refresh was the pause, if it took one: a present that
    // returns at once (a hidden window) leaves the timer to pace.
    if (shownOnRefresh_ && NowSeconds() - now > step_ * 0.5) nextDeadline_ = NowSeconds();
    shownOnRefresh_ = false;
    const double wait = nextDeadline_ - NowSeconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void HeadlessHost::RunFrames(int count) {
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) PacedFrame();
}

void HeadlessHost::RunFor(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / step_));
    RunFrames(frames);
}

void HeadlessHost::RunUntilQuit() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!engine_.quitRequested()) {
        if (g_stopSignal) engine_.Quit();
        PacedFrame();
    }
}

}  // namespace gw
