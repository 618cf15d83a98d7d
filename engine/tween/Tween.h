#pragma once
// A tween: one property of one target animated from a start to an end
// value over a duration, with an easing, after a delay, then a completion
// call. Tweens run in the tween system (frame phase 9) on scaled time unless
// told otherwise, so a time scale of 0 holds them. A handle is cheap to copy;
// every copy refers to the same tween, and an empty handle does nothing.
//
//   Tween::MoveLocal(go, {0, 120, 0}, 0.4).SetRelative().SetEase(Ease::OutBack)
//       .OnComplete([] { ... });
//
// The start value is read when the delay ends, unless From() gives it (then
// it is applied at once, and again on every restart). A tween whose target
// is destroyed is dropped without calls. Creating a tween needs the tween
// system (TweenSystem::Install); without it the tween never runs and an
// error is logged.
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"

namespace gw {

class CanvasGroup;
class Graphic;

class Tween {
public:
    struct State;

    Tween() = default;

    // World and local position, world and local rotation (to Euler degrees,
    // by the shortest turn), local scale.
    static Tween Move(GameObject* target, glm::vec3 to, double duration);
    static Tween MoveLocal(GameObject* target, glm::vec3 to, double duration);
    static Tween Rotate(GameObject* target, glm::vec3 eulerTo, double duration);
    static Tween RotateLocal(GameObject* target, glm::vec3 eulerTo, double duration);
    static Tween Scale(GameObject* target, glm::vec3 to, double duration);
    // The alpha of a graphic or of a canvas group (its target object is the component's).
    static Tween Fade(Graphic* target, float to, double duration);
    static Tween Fade(CanvasGroup* target, float to, double duration);
    // A number from `from` to `to`, handed to `onUpdate` every frame it runs.
    // With an owner, the counter stops when the owner is destroyed.
    static Tween Number(float from, float to, double duration, std::function<void(float)> onUpdate,
                        GameObject* owner = nullptr);

    // Settings; they return the handle for chaining. The default ease is OutQuad.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    Tween& SetUnscaledTime(bool unscaled = true);
    // The end value is the start value plus `to` (for a rotation: turned by `to` about its own axes).
    Tween& SetRelative(bool relative = true);
    Tween& From(glm::vec3 from);
    Tween& From(float from) { return From(glm::vec3(from, 0, 0)); }
    Tween& OnComplete(std::function<void()> call);

    // Rewinds to the start value (when it is known) and plays from the
    // beginning, delay included; also after completion or a kill.
    void Restart();
    void Pause();
    void Play();
    // Jumps to the end value and makes the completion call; it stays restartable.
    void Complete();
    // Stops it; with `complete`, jumps to the end and makes the completion call first.
    void Kill(bool complete = false);

    bool valid() const { return state_ != nullptr; }
    // Held by the tween system: neither finished nor killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    double elapsed() const;
    double duration() const;

    // The running tweens whose target object is `target`; each returns how many it met.
    static int KillTweensOf(const GameObject* target, bool complete = false);
    static int PauseTweensOf(const GameObject* target);
    static int PlayTweensOf(const GameObject* target);

    // The tween system's view of a tween.
    struct State {
        enum class Kind { Move, MoveLocal, Rotate, RotateLocal, Scale, FadeGraphic, FadeGroup, Number };
        Kind kind = Kind::Number;
        bool hasTarget = false;
        Ref<GameObject> target;
        Ref<Graphic> graphic;
        Ref<CanvasGroup> group;
        glm::vec3 to{0.0f};
        std::optional<glm::vec3> from;
        bool relative = false;
        double duration = 0;
        double delay = 0;
        double elapsed = 0;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;

        // Start and end values, once read.
        bool captured = false;
        glm::vec3 start{0.0f}, end{0.0f};
        glm::quat startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};

        bool paused = false;
        bool complete = false;
        bool killed = false;
        bool inSystem = false;  // in the system's list
        bool leaving = false;   // to be taken out of the list at the end of its pass

        bool TargetLost() const;
        void Capture();
        // Sets the property at eased progress `e` (0 start, 1 end).
        void Apply(float e);
        // Advances by `dt`; true when this step completed the tween.
        bool Step(double dt);
        // Jumps to the end and marks it complete; false when it already was.
        bool Finish();
    };

private:
    explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static Tween Start(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace gw
