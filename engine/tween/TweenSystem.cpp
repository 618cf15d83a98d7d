#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/root/Engine.h"

namespace gw {

TweenSystem::~TweenSystem() {
    for (auto& s : tweens_) s->inSystem = false;
}

TweenSystem& TweenSystem::Install(Engine& engine) {
    if (auto* existing = engine.GetSystem<TweenSystem>()) return *existing;
    return *engine.AddSystem(std::make_unique<TweenSystem>(engine));
}

TweenSystem* TweenSystem::Current() {
    auto* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(const std::shared_ptr<Tween::State>& state) {
    if (!state) return;
    state->leaving = false;
    if (state->inSystem) return;
    state->inSystem = true;
    tweens_.push_back(state);
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->leaving; }));
}

std::vector<std::shared_ptr<Tween::State>> TweenSystem::TweensOf(const GameObject* target) const {
    std::vector<std::shared_ptr<Tween::State>> out;
    for (const auto& s : tweens_)
        if (!s->leaving && s->hasTarget && s->target.Is(target)) out.push_back(s);
    return out;
}

void TweenSystem::Advance() {
    const TimeState& time = engine_.timeState();
    // Index loop over the tweens there were at the start: a call may start,
    // restart or kill tweens, which only appends to or flags the list.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        const auto s = tweens_[i];
        if (s->leaving) continue;
        if (s->TargetLost()) {
            s->killed = s->leaving = true;
            continue;
        }
        if (!s->Step(s->unscaled ? time.unscaledDeltaTime : time.deltaTime)) continue;
        if (auto call = s->onComplete) call();
        if (s->complete) s->leaving = true;  // unless the call restarted it
    }
    std::erase_if(tweens_, [](const auto& s) {
        if (!s->leaving) return false;
        s->inSystem = false;
        return true;
    });
}

}  // namespace gw
