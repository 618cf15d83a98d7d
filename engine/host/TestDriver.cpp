#include "engine/host/TestDriver.h"

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/host/TreeDump.h"

namespace gw {

TestDriver::TestDriver(EngineOptions options, double stepSeconds)
    : engine_(std::make_unique<Engine>(std::move(options))), step_(stepSeconds) {
    auto clock = std::make_unique<ManualWallClock>();
    clock_ = clock.get();
    engine_->SetWallClock(std::move(clock));
    auto random = std::make_unique<ScriptedRandomSource>();
    random_ = random.get();
    engine_->SetRandomSource(std::move(random));
}

TestDriver::~TestDriver() = default;

void TestDriver::WaitForIo() {
    if (ioBound_.count() <= 0) return;
    const auto deadline = std::chrono::steady_clock::now() + ioBound_;
    while (engine_->HasPendingIo() && std::chrono::steady_clock::now() < deadline)
        engine_->WaitForIo(std::chrono::milliseconds(5));
}

void TestDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        WaitForIo();
        clock_->AdvanceSeconds(step_);
        engine_->Frame(step_);
    }
}

void TestDriver::Advance(double seconds) {
    const double target = engine_->timeState().realtimeSinceStartup + seconds - 1e-9;
    while (engine_->timeState().realtimeSinceStartup < target) Frames(1);
}

bool TestDriver::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double limit = engine_->timeState().realtimeSinceStartup + maxSeconds;
    while (!condition()) {
        if (engine_->timeState().realtimeSinceStartup >= limit) return false;
        Frames(1);
    }
    return true;
}

GameObject* TestDriver::Find(std::string_view path) const { return FindObjectByPath(path); }

bool TestDriver::IsActive(std::string_view path) const {
    auto* object = Find(path);
    return object && object->activeInHierarchy();
}

std::string TestDriver::Dump() const { return DumpTree(*engine_); }

}  // namespace gw
