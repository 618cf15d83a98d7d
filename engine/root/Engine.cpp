#include "engine/root/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"

namespace gw {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      previous_(g_current),
      preferences_(std::make_unique<Preferences>()),
      clock_(std::make_unique<SystemWallClock>()),
      random_(std::make_unique<DefaultRandomSource>()),
      tasks_(std::make_unique<TaskScheduler>()),
      scenes_(std::make_unique<SceneRegistry>()),
      world_(std::make_unique<World>()) {
    g_current = this;
    input_ = AddSystem(std::make_unique<InputSystem>());
    if (!options_.dataDir.empty()) preferences_->Open(options_.dataDir + "/prefs.json");
}

Engine::~Engine() {
    // Objects go first: their destruction hooks may still use systems and preferences.
    world_->DestroyAll();
    world_.reset();
    tasks_.reset();
    systems_.clear();
    preferences_->Save();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::SetWallClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }

void Engine::PassTimeAway(double seconds) {
    if (!(seconds > 0)) return;
    time_.PassRealTime(seconds);
    const auto milliseconds = static_cast<int64_t>(std::llround(seconds * 1000.0));
    if (auto* manual = dynamic_cast<ManualWallClock*>(clock_.get())) {
        manual->Set(manual->UtcNowMilliseconds() + milliseconds);
        return;
    }
    auto* offset = dynamic_cast<OffsetWallClock*>(clock_.get());
    if (!offset) {
        auto wrapped = std::make_unique<OffsetWallClock>(std::move(clock_));
        offset = wrapped.get();
        clock_ = std::move(wrapped);
    }
    offset->AddMilliseconds(milliseconds);
}
void Engine::SetRandomSource(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }

void Engine::Frame(double realDelta) {
    if (paused_) {
        // No frame runs while paused; a focus change (or a second pause) is
        // still delivered. Only the frame that resumes runs in full.
        const bool resumes = std::any_of(appEvents_.begin(), appEvents_.end(),
                                         [](const auto& e) { return !e.first && !e.second; });
        if (!resumes) {
            time_.PassRealTime(realDelta);
            DeliverAppEvents();
            return;
        }
    }
    time_.Advance(realDelta);                                          // 1
    for (auto& s : systems_) s->Poll();                                // 2
    for (auto& s : systems_) s->UpdateInput();                         // 3
    scenes_->ActivateReady(*world_, time_.frameCount);                 // 4
    world_->RunStartPhase();                                           // 5
    if (!focusAnnounced_) {
        focusAnnounced_ = true;
        world_->Broadcast([](Component& c) { c.OnApplicationFocus(true); });
    }
    DeliverAppEvents();
    world_->RunUpdate();                                               // 6
    tasks_->ResumeReady(time_);                                        // 7
    world_->RunLateUpdate();                                           // 8
    for (auto& s : systems_) s->Advance();                             // 9
    world_->ApplyDestruction();                                        // 10
    preferences_->SaveIfDirty();
    for (auto& s : systems_) s->Render();                              // 11
    if (onFrameEnd) onFrameEnd();
}

void Engine::DeliverAppEvents() {
    auto events = std::move(appEvents_);
    appEvents_.clear();
    for (auto [isFocus, value] : events) {
        if (isFocus) {
            world_->Broadcast([v = value](Component& c) { c.OnApplicationFocus(v); });
        } else {
            paused_ = value;
            world_->Broadcast([v = value](Component& c) { c.OnApplicationPause(v); });
        }
    }
}

bool Engine::HasPendingIo() const {
    for (const auto& s : systems_)
        if (s->HasPendingIo()) return true;
    return false;
}

void Engine::WaitForIo(std::chrono::milliseconds timeout) {
    // Polling here only moves transfers along and completes them; what they
    // complete is seen by tasks in the frame's task phase as usual.
    for (auto& s : systems_) {
        if (!s->HasPendingIo()) continue;
        s->WaitForIo(timeout);
        s->Poll();
    }
}

void Engine::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    appEvents_.emplace_back(true, focused);
}

void Engine::SetPause(bool paused) { appEvents_.emplace_back(false, paused); }

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    world_->Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace gw
