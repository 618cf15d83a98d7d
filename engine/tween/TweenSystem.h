#pragma once
// Runs the tweens of one engine in frame phase 9, in the order they were
// started. A tween started during this pass (by a completion call, say)
// takes its first step in the next frame. Installed once per engine, before
// the first frame:
//     gw::TweenSystem::Install(engine);
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"

namespace gw {

class Engine;
class GameObject;

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    ~TweenSystem() override;

    // Adds the system to `engine` once; later calls return the same one.
    static TweenSystem& Install(Engine& engine);
    // The current engine's, or nullptr.
    static TweenSystem* Current();

    void Advance() override;

    // Puts a tween (back) into the running list.
    void Add(const std::shared_ptr<Tween::State>& state);
    // Tweens in the list, neither finished nor killed.
    size_t activeCount() const;
    std::vector<std::shared_ptr<Tween::State>> TweensOf(const GameObject* target) const;

private:
    Engine& engine_;
    std::vector<std::shared_ptr<Tween::State>> tweens_;
};

}  // namespace gw
