/*
 * Plays the tweens that the login blueprint defined, finding them by id in lists the blueprint
 * filled. Start runs the opening animation; the other handlers restart one card's entrance or
 * exit, and unset references are skipped.
 */
#include "game/login/LoginRegisterAnimation.h"

namespace gushwell {

void LoginRegisterAnimation::RestartAll(const Tweens& tweens, const std::string& id) {
    for (const auto& tween : tweens)
        if (auto* t = tween.Get()) t->Restart(id);
}

void LoginRegisterAnimation::RestartAt(const Tweens& tweens, size_t index, const std::string& id) {
    // A shorter group than the screen expects plays what it has.
    if (index >= tweens.size()) return;
    if (auto* t = tweens[index].Get()) t->Restart(id);
}

void LoginRegisterAnimation::Start() {
    RestartAll(AnimLogin, "fadein");
    RestartAt(AnimBack, 0, "fadein");
    // Index 1 is passed over on purpose: it belongs to the picture that keeps still, so reordering
    // the list changes what animates.
    RestartAt(AnimBack, 2, "scale");
}

void LoginRegisterAnimation::loginAppear() { RestartAll(AnimLogin, "fadein"); }
void LoginRegisterAnimation::loginDisappear() { RestartAll(AnimLogin, "fadeout"); }
void LoginRegisterAnimation::RegisterAppear() { RestartAll(AnimRegister, "fadein"); }
void LoginRegisterAnimation::RegisterDisappear() { RestartAll(AnimRegister, "fadeout"); }
void LoginRegisterAnimation::ForgetAppear() { RestartAll(AnimForget, "fadein"); }
void LoginRegisterAnimation::ForgetDisappear() { RestartAll(AnimForget, "fadeout"); }

}  // namespace gushwell
