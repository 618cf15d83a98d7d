#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace gw {
namespace {

using Kind = Tween::State::Kind;

std::shared_ptr<Tween::State> NewState(Kind kind, GameObject* target, glm::vec3 to, double duration) {
    auto s = std::make_shared<Tween::State>();
    s->kind = kind;
    s->hasTarget = true;
    s->target.Reset(target);
    s->to = to;
    s->duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
    return s;
}

glm::quat FromEuler(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

}  // namespace

// ---- State ----

bool Tween::State::TargetLost() const {
    if (hasTarget && !target) return true;
    if (kind == Kind::FadeGraphic) return !graphic;
    if (kind == Kind::FadeGroup) return !group;
    return false;
}

void Tween::State::Capture() {
    if (TargetLost()) return;
    captured = true;
    Transform* t = target ? &target->transform() : nullptr;
    switch (kind) {
        case Kind::Move:
        case Kind::MoveLocal:
        case Kind::Scale: {
            const glm::vec3 now = kind == Kind::Move        ? t->position()
                                  : kind == Kind::MoveLocal ? t->localPosition()
                                                            : t->localScale();
            start = from.value_or(now);
            end = relative ? start + to : to;
            break;
        }
        case Kind::Rotate:
        case Kind::RotateLocal: {
            const glm::quat now = kind == Kind::Rotate ? t->rotation() : t->localRotation();
            startRotation = from ? FromEuler(*from) : now;
            endRotation = relative ? startRotation * FromEuler(to) : FromEuler(to);
            break;
        }
        case Kind::FadeGraphic:
        case Kind::FadeGroup: {
            const float now = kind == Kind::FadeGraphic ? graphic->alpha() : group->alpha();
            start = glm::vec3(from ? from->x : now, 0, 0);
            end = glm::vec3(relative ? start.x + to.x : to.x, 0, 0);
            break;
        }
        case Kind::Number:
            start = from.value_or(glm::vec3(0.0f));
            end = to;
            break;
    }
}

void Tween::State::Apply(float e) {
    if (TargetLost()) return;
    if (!captured) Capture();
    const glm::vec3 v = start + (end - start) * e;
    Transform* t = target ? &target->transform() : nullptr;
    switch (kind) {
        case Kind::Move: t->SetPosition(v); break;
        case Kind::MoveLocal: t->SetLocalPosition(v); break;
        case Kind::Scale: t->SetLocalScale(v); break;
        case Kind::Rotate: t->SetRotation(glm::normalize(glm::slerp(startRotation, endRotation, e))); break;
        case Kind::RotateLocal: t->SetLocalRotation(glm::normalize(glm::slerp(startRotation, endRotation, e))); break;
        case Kind::FadeGraphic: graphic->SetAlpha(v.x); break;
        case Kind::FadeGroup: group->SetAlpha(v.x); break;
        case Kind::Number:
            if (onUpdate) {
                auto call = onUpdate;  // the call may replace it
                call(v.x);
            }
            break;
    }
}

bool Tween::State::Step(double dt) {
    if (paused || complete || killed) return false;
    // Frame steps that add up to the delay or the duration end it, even when
    // their floating-point sum falls a hair short (ten steps of 0.1).
    constexpr double kSlack = 1e-9;
    elapsed += std::isfinite(dt) ? std::max(0.0, dt) : 0.0;
    const double local = elapsed - delay;
    if (local < -kSlack) return false;
    const double t = duration > 0 && local < duration - kSlack ? std::max(0.0, local / duration) : 1.0;
    Apply(Easing::Evaluate(ease, static_cast<float>(t)));
    if (t < 1) return false;
    complete = true;
    return true;
}

bool Tween::State::Finish() {
    if (complete || TargetLost()) return false;
    Apply(1);
    complete = true;
    elapsed = std::max(elapsed, delay + duration);
    return true;
}

// ---- Tween ----

Tween Tween::Start(std::shared_ptr<State> state) {
    if (auto* system = TweenSystem::Current()) {
        system->Add(state);
    } else {
        Log::Error("a tween was made without the tween system (gw::TweenSystem::Install); it will not run");
    }
    return Tween(std::move(state));
}

Tween Tween::Move(GameObject* target, glm::vec3 to, double duration) {
    return Start(NewState(Kind::Move, target, to, duration));
}
Tween Tween::MoveLocal(GameObject* target, glm::vec3 to, double duration) {
    return Start(NewState(Kind::MoveLocal, target, to, duration));
}
Tween Tween::Rotate(GameObject* target, glm::vec3 eulerTo, double duration) {
    return Start(NewState(Kind::Rotate, target, eulerTo, duration));
}
Tween Tween::RotateLocal(GameObject* target, glm::vec3 eulerTo, double duration) {
    return Start(NewState(Kind::RotateLocal, target, eulerTo, duration));
}
Tween Tween::Scale(GameObject* target, glm::vec3 to, double duration) {
    return Start(NewState(Kind::Scale, target, to, duration));
}

Tween Tween::Fade(Graphic* target, float to, double duration) {
    auto s = NewState(Kind::FadeGraphic, target ? target->gameObject() : nullptr, glm::vec3(to, 0, 0), duration);
    s->graphic.Reset(target);
    return Start(std::move(s));
}

Tween Tween::Fade(CanvasGroup* target, float to, double duration) {
    auto s = NewState(Kind::FadeGroup, target ? target->gameObject() : nullptr, glm::vec3(to, 0, 0), duration);
    s->group.Reset(target);
    return Start(std::move(s));
}

Tween Tween::Number(float from, float to, double duration, std::function<void(float)> onUpdate, GameObject* owner) {
    auto s = NewState(Kind::Number, owner, glm::vec3(to, 0, 0), duration);
    s->hasTarget = owner != nullptr;
    s->from = glm::vec3(from, 0, 0);
    s->onUpdate = std::move(onUpdate);
    return Start(std::move(s));
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (state_) state_->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (state_) state_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (state_) {
        state_->relative = relative;
        if (state_->from) state_->Capture();
    }
    return *this;
}

Tween& Tween::From(glm::vec3 from) {
    if (state_) {
        state_->from = from;
        if (state_->kind != Kind::Number) state_->Apply(0);
        state_->Capture();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (state_) state_->onComplete = std::move(call);
    return *this;
}

void Tween::Restart() {
    if (!state_) return;
    State& s = *state_;
    s.elapsed = 0;
    s.paused = s.complete = s.killed = false;
    if (s.from && s.kind != Kind::Number) s.Capture();
    if (s.captured && s.kind != Kind::Number) s.Apply(0);
    if (auto* system = TweenSystem::Current()) system->Add(state_);
}

void Tween::Pause() {
    if (state_) state_->paused = true;
}

void Tween::Play() {
    if (state_) state_->paused = false;
}

void Tween::Complete() {
    if (!state_ || !state_->Finish()) return;
    state_->leaving = true;
    if (auto call = state_->onComplete) call();
}

void Tween::Kill(bool complete) {
    if (!state_ || state_->killed) return;
    const bool finished = complete && state_->Finish();
    state_->killed = state_->leaving = true;
    if (finished)
        if (auto call = state_->onComplete) call();
}

bool Tween::IsActive() const { return state_ && state_->inSystem && !state_->leaving; }
bool Tween::IsPlaying() const { return IsActive() && !state_->paused && !state_->complete; }
bool Tween::IsComplete() const { return state_ && state_->complete; }
double Tween::elapsed() const { return state_ ? state_->elapsed : 0; }
double Tween::duration() const { return state_ ? state_->duration : 0; }

int Tween::KillTweensOf(const GameObject* target, bool complete) {
    auto* system = TweenSystem::Current();
    if (!system || !target) return 0;
    int n = 0;
    for (auto& s : system->TweensOf(target)) {
        Tween(s).Kill(complete);
        ++n;
    }
    return n;
}

int Tween::PauseTweensOf(const GameObject* target) {
    auto* system = TweenSystem::Current();
    if (!system || !target) return 0;
    int n = 0;
    for (auto& s : system->TweensOf(target)) {
        s->paused = true;
        ++n;
    }
    return n;
}

int Tween::PlayTweensOf(const GameObject* target) {
    auto* system = TweenSystem::Current();
    if (!system || !target) return 0;
    int n = 0;
    for (auto& s : system->TweensOf(target)) {
        s->paused = false;
        ++n;
    }
    return n;
}

}  // namespace gw
