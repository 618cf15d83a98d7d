#include "engine/world/Animator.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/world/ActiveSet.h"

namespace gw {
namespace {
constexpr double kSlack = 1e-6;  // frame steps summed in floating point fall just short
}

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    current_ = nullptr;  // pointed into the old controller
    timeInState_ = 0;
    if (isActiveAndEnabled()) EnterDefault();
}

void Animator::EnterDefault() {
    const auto& states = controller_.states();
    const auto* state = controller_.defaultState().empty() ? (states.empty() ? nullptr : &states.front())
                                                           : controller_.FindState(controller_.defaultState());
    if (!state && !controller_.defaultState().empty())
        WarnOnce("animator on " + gameObject()->Path() + " has no default state \"" + controller_.defaultState() + "\"");
    Enter(state);
}

void Animator::Enter(const AnimatorController::State* state) {
    current_ = state;
    timeInState_ = 0;
    enteredFrame_ = Time::frameCount();
}

void Animator::Play(std::string_view name) {
    if (!isActiveAndEnabled()) {
        WarnOnce("animator on " + gameObject()->Path() + " is not active; cannot play \"" + std::string(name) + "\"");
        return;
    }
    const auto* state = controller_.FindState(name);
    if (!state) {
        WarnOnce("animator on " + gameObject()->Path() + " has no state \"" + std::string(name) + "\"");
        return;
    }
    Enter(state);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

double Animator::GetNormalizedTime() const {
    if (!current_) return 0;
    if (current_->length <= 0) return 1;
    return timeInState_ / current_->length;
}

void Animator::SetSpeed(double speed) {
    if (std::isfinite(speed)) speed_ = std::max(0.0, speed);
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using Kind = AnimatorController::Condition::Kind;
    for (const auto& c : t.conditions) {
        switch (c.kind) {
            case Kind::Trigger:
                if (!GetTrigger(c.parameter)) return false;
                break;
            case Kind::Bool:
                if (GetBool(c.parameter) != c.boolValue) return false;
                break;
            case Kind::Greater:
                if (!(GetFloat(c.parameter) > c.threshold)) return false;
                break;
            case Kind::Less:
                if (!(GetFloat(c.parameter) < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitReached(double exitTime) const {
    if (current_->length <= 0) return true;
    return timeInState_ >= exitTime * current_->length - kSlack;
}

void Animator::Step(double dt) {
    if (!current_) return;
    if (enteredFrame_ != Time::frameCount() && dt > 0) timeInState_ += dt * speed_;

    const AnimatorController::Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const auto& t : controller_.transitions()) {
            const bool fromAny = t.from.empty();
            if (fromAny != (pass == 0)) continue;
            if (!fromAny && t.from != current_->name) continue;
            if (fromAny && !t.canTransitionToSelf && t.to == current_->name) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (t.hasExitTime && !ExitReached(t.exitTime)) continue;
            if (!ConditionsHold(t)) continue;
            taken = &t;
            break;
        }
    }
    if (!taken) return;
    const auto* next = controller_.FindState(taken->to);
    if (!next) {
        WarnOnce("animator on " + gameObject()->Path() + " has no state \"" + taken->to + "\" to go to");
        return;
    }
    for (const auto& c : taken->conditions)
        if (c.kind == AnimatorController::Condition::Kind::Trigger) ResetTrigger(c.parameter);
    Enter(next);
}

void Animator::StepAll(double dt) {
    ActiveSet<Animator>::ForEach([dt](Animator* a) { a->Step(dt); });
}

void Animator::WarnOnce(const std::string& what) {
    if (warned_.insert(what).second) Log::Warning(what);
}

void Animator::OnEnable() {
    ActiveSet<Animator>::Add(this);
    EnterDefault();
}

void Animator::OnDisable() { ActiveSet<Animator>::Remove(this); }
Animator::~Animator() { ActiveSet<Animator>::Remove(this); }

}  // namespace gw
