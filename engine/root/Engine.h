#pragma once
// The composition root: one running engine, which makes and owns its world
// of objects, tasks, scenes, time, clock, random source, preferences and
// systems, and the frame that steps them.
// One engine is current at a time; the static facades (Time, SceneManager,
// PlayerPrefs, Destroy, FindObjectOfType) reach it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/time/Time.h"

namespace gw {

class World;
class TaskScheduler;
class SceneRegistry;
class Preferences;
class WallClock;
class RandomSource;
class InputSystem;

struct EngineOptions {
    // Folder of the preferences file and other per-installation data; empty
    // keeps preferences in memory only.
    std::string dataDir;
    // The environment file of server settings.
    std::string envFile;
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static Engine* CurrentOrNull();

    // Runs one frame of `realDelta` seconds.
    void Frame(double realDelta);

    const EngineOptions& options() const { return options_; }
    TimeState& timeState() { return time_; }
    World& world() { return *world_; }
    TaskScheduler& tasks() { return *tasks_; }
    SceneRegistry& scenes() { return *scenes_; }
    Preferences& preferences() { return *preferences_; }
    WallClock& wallClock() { return *clock_; }
    RandomSource& random() { return *random_; }
    InputSystem* input() const { return input_; }
    void SetWallClock(std::unique_ptr<WallClock> clock);
    // The wall clock and real time move on by `seconds` without a frame, as
    // while the player is away. A manual clock is advanced; any other is
    // given an offset.
    void PassTimeAway(double seconds);
    void SetRandomSource(std::unique_ptr<RandomSource> random);

    // Systems run in the order added; the engine owns them.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    bool HasPendingIo() const;
    // Waits up to `timeout` on each system with I/O in flight and lets it
    // make progress; the test driver calls it between frames.
    void WaitForIo(std::chrono::milliseconds timeout);

    // Application focus and pause changes, delivered to every live component
    // in the frame after they are raised, once the Start phase has run.
    void SetFocus(bool focused);
    // While paused (from the frame that delivered the pause) no frame runs:
    // Frame only lets real time pass and delivers focus changes; the frame
    // that delivers the resume runs in full.
    void SetPause(bool paused);
    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

    // Asks every live component's OnApplicationQuit, then the host stops.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Called once per frame after the frame's phases (the window host draws here).
    std::function<void()> onFrameEnd;

private:
    EngineOptions options_;
    Engine* previous_ = nullptr;
    TimeState time_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<RandomSource> random_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    InputSystem* input_ = nullptr;
    void DeliverAppEvents();
    std::unique_ptr<TaskScheduler> tasks_;
    std::unique_ptr<SceneRegistry> scenes_;
    std::unique_ptr<World> world_;
    std::vector<std::pair<bool, bool>> appEvents_;  // (isFocus, value)
    bool focused_ = true;
    bool paused_ = false;
    bool focusAnnounced_ = false;
    bool quitRequested_ = false;
};

}  // namespace gw
