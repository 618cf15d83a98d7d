#pragma once
// Drives an engine on a test clock: frames of a fixed step that take no real
// time, a manual wall clock that follows them, and a scripted random source.
// Before each frame it waits (bounded, in real time) for network exchanges
// still in flight, so that simulated time never outruns a loopback reply.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/root/Engine.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"

namespace gw {

class TestDriver {
public:
    explicit TestDriver(EngineOptions options = {}, double stepSeconds = 1.0 / 60.0);
    ~TestDriver();

    Engine& engine() { return *engine_; }
    ManualWallClock& clock() { return *clock_; }
    ScriptedRandomSource& random() { return *random_; }

    void SetStep(double seconds) { step_ = seconds; }
    double step() const { return step_; }
    // How long, in real time, one frame may wait for pending I/O (0 turns it off).
    void SetIoWaitBound(std::chrono::milliseconds bound) { ioBound_ = bound; }

    void Frames(int count = 1);
    // Frames until `seconds` of real (unscaled) time have passed.
    void Advance(double seconds);
    // Frames until `condition` holds, at most `maxSeconds` of real time; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 10.0);

    GameObject* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        auto* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Active in the hierarchy (false when absent).
    bool IsActive(std::string_view path) const;
    std::string Dump() const;

private:
    void WaitForIo();

    ManualWallClock* clock_ = nullptr;
    ScriptedRandomSource* random_ = nullptr;
    std::unique_ptr<Engine> engine_;
    double step_;
    std::chrono::milliseconds ioBound_{3000};
};

}  // namespace gw
