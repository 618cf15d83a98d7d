#pragma once
// Restarts the fade and scale tweens of the login screen's three panels and
// of its animated background group.
#include <string>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenComponent.h"

namespace gushwell {

class LoginRegisterAnimation : public gw::Component {
public:
    using Tweens = std::vector<gw::Ref<gw::TweenComponent>>;

    Tweens AnimLogin;
    Tweens AnimRegister;
    Tweens AnimForget;
    // Played once on the first frame: the first fades in, the third scales.
    Tweens AnimBack;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        using C = LoginRegisterAnimation;
        return std::tuple(GW_FIELD(C, AnimLogin), GW_FIELD(C, AnimRegister), GW_FIELD(C, AnimForget), GW_FIELD(C, AnimBack));
    }

    void Start() override;

    void loginAppear();
    void loginDisappear();
    void RegisterAppear();
    void RegisterDisappear();
    void ForgetAppear();
    void ForgetDisappear();

private:
    static void RestartAll(const Tweens& tweens, const std::string& id);
    static void RestartAt(const Tweens& tweens, size_t index, const std::string& id);
};

}  // namespace gushwell
