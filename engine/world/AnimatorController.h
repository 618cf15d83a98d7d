#pragma once
// The data of an animator: named states with lengths, and the transitions
// between them.
//
//   AnimatorController truck;
//   truck.AddState("Idle", 1.0, true).AddState("Transport", 3.0);
//   truck.AddTransition({.to = "Transport", .conditions = {AnimatorController::Trigger("Transport")}});
//   truck.AddTransition({.from = "Transport", .to = "Idle", .hasExitTime = true});
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class AnimatorController {
public:
    struct State {
        std::string name{};
        double length = 1;  // seconds
        bool loop = false;
    };

    struct Condition {
        enum class Kind { Trigger, Bool, Greater, Less };
        Kind kind = Kind::Trigger;
        std::string parameter{};
        bool boolValue = true;  // Bool: the value the parameter must have
        float threshold = 0;    // Greater, Less: compared strictly
    };

    // Taken when every condition holds and, with an exit time, once the state
    // has played that fraction of its length (1: to its end). A transition
    // with neither conditions nor an exit time is never taken.
    struct Transition {
        std::string from{};  // empty: from any state
        std::string to{};
        std::vector<Condition> conditions{};
        bool hasExitTime = false;
        double exitTime = 1;
        // For a transition from any state: whether it may re-enter the state it leads to.
        bool canTransitionToSelf = false;
    };

    static Condition Trigger(std::string name) { return {Condition::Kind::Trigger, std::move(name)}; }
    static Condition IfBool(std::string name, bool value) {
        return {Condition::Kind::Bool, std::move(name), value};
    }
    static Condition IfGreater(std::string name, float threshold) {
        return {Condition::Kind::Greater, std::move(name), true, threshold};
    }
    static Condition IfLess(std::string name, float threshold) {
        return {Condition::Kind::Less, std::move(name), true, threshold};
    }

    // A negative or non-finite length counts as 0.
    AnimatorController& AddState(std::string name, double lengthSeconds, bool loop = false);
    AnimatorController& AddTransition(Transition transition);

    const State* FindState(std::string_view name) const;
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    // The state entered when the animator starts; empty means the first state.
    const std::string& defaultState() const { return defaultState_; }
    AnimatorController& SetDefaultState(std::string name);

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
};

}  // namespace gw
