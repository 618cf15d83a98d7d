#include "engine/world/AnimatorController.h"

#include <cmath>

namespace gw {

AnimatorController& AnimatorController::AddState(std::string name, double lengthSeconds, bool loop) {
    const double length = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0;
    for (auto& s : states_)
        if (s.name == name) {
            s.length = length;
            s.loop = loop;
            return *this;
        }
    states_.push_back({std::move(name), length, loop});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

}  // namespace gw
