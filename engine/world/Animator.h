#pragma once
// Plays the states of an AnimatorController: one current state at a time,
// switched at once (no blending) by Play or by a transition. Time in a state
// counts on scaled time from the frame after it was entered; transitions are
// checked in the world step after LateUpdate, from-any-state ones first, then
// in the order they were added, and at most one is taken a frame. A trigger
// stays set until a transition uses it or it is reset. Parameters need no
// declaration: one never set reads false or 0. Showing the object again
// re-enters the default state; parameters are kept.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/world/AnimatorController.h"

namespace gw {

class Animator : public Component {
public:
    // Enters the controller's default state when the animator is live.
    void SetController(AnimatorController controller);
    const AnimatorController& controller() const { return controller_; }

    // Switches to the state now, from its start. An unknown name, or an
    // animator that is not live, changes nothing (logged once).
    void Play(std::string_view state);

    void SetTrigger(std::string_view name) { triggers_.emplace(name); }
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const { return triggers_.count(name) > 0; }
    void SetBool(std::string_view name, bool value) { bools_.insert_or_assign(std::string(name), value); }
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
    float GetFloat(std::string_view name) const;

    // Empty before any state.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view name) const { return current_ && current_->name == name; }
    double GetCurrentStateLength() const { return current_ ? current_->length : 0.0; }
    double GetTimeInState() const { return timeInState_; }
    // Plays of the state so far: 1 at its end, above 1 for a state that loops
    // or stays at its end. A state of length 0 reads 1 at once.
    double GetNormalizedTime() const;

    // Playback rate, at least 0.
    double speed() const { return speed_; }
    void SetSpeed(double speed);

    // One step of `dt` seconds (the world step calls it).
    void Step(double dt);
    static void StepAll(double dt);

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    void Enter(const AnimatorController::State* state);
    void EnterDefault();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool ExitReached(double exitTime) const;
    void WarnOnce(const std::string& what);

    AnimatorController controller_;
    const AnimatorController::State* current_ = nullptr;
    double timeInState_ = 0;
    int64_t enteredFrame_ = -1;
    double speed_ = 1;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string> warned_;
};

}  // namespace gw
