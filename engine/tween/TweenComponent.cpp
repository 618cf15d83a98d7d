#include "engine/tween/TweenComponent.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace gw {

TweenComponent::TweenComponent(const TweenComponent& other) : Component(other) {
    for (const auto& e : other.entries_) entries_.push_back({e.definition, Tween()});
}

void TweenComponent::Add(TweenDefinition definition) { entries_.push_back({std::move(definition), Tween()}); }

Tween TweenComponent::Make(const TweenDefinition& d) {
    GameObject* target = d.target ? d.target.Get() : gameObject();
    if (!target) return {};
    Tween t;
    switch (d.property) {
        case TweenProperty::Move: t = Tween::Move(target, d.to, d.duration); break;
        case TweenProperty::MoveLocal: t = Tween::MoveLocal(target, d.to, d.duration); break;
        case TweenProperty::Rotate: t = Tween::Rotate(target, d.to, d.duration); break;
        case TweenProperty::RotateLocal: t = Tween::RotateLocal(target, d.to, d.duration); break;
        case TweenProperty::Scale: t = Tween::Scale(target, d.to, d.duration); break;
        case TweenProperty::Fade:
            if (auto* group = target->GetComponent<CanvasGroup>())
                t = Tween::Fade(group, d.to.x, d.duration);
            else if (auto* graphic = target->GetComponent<Graphic>())
                t = Tween::Fade(graphic, d.to.x, d.duration);
            else
                Log::Warning("tween '" + d.id + "' fades " + target->name() + ", which has no graphic or canvas group");
            break;
    }
    if (!t.valid()) return t;
    // Made on its first restart, which follows at once: it need not run before that.
    t.Pause();
    t.SetEase(d.ease).SetDelay(d.delay).SetUnscaledTime(d.unscaledTime).SetRelative(d.relative);
    if (d.from) t.From(*d.from);
    Ref<GameObject> hide(d.hideOnComplete ? target : nullptr);
    auto call = d.onComplete;
    if (hide || call)
        t.OnComplete([hide, call] {
            if (auto* object = hide.Get()) object->SetActive(false);
            if (call) call();
        });
    return t;
}

void TweenComponent::Restart(const std::string& id) {
    // Index loop: a definition's restart may reach back into this component.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].definition.id != id) continue;
        if (!entries_[i].tween.valid()) entries_[i].tween = Make(entries_[i].definition);
        Tween t = entries_[i].tween;
        t.Restart();
    }
}

void TweenComponent::PauseAll() {
    for (auto& e : entries_) e.tween.Pause();
}

bool TweenComponent::IsPlaying(const std::string& id) const {
    for (const auto& e : entries_)
        if (e.definition.id == id && e.tween.IsPlaying()) return true;
    return false;
}

Tween TweenComponent::Get(const std::string& id) const {
    for (const auto& e : entries_)
        if (e.definition.id == id) return e.tween;
    return {};
}

void TweenComponent::OnDestroy() {
    for (auto& e : entries_) e.tween.Kill();
}

}  // namespace gw
