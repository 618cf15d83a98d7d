#pragma once
// Restarts its object's entrance tween "in" whenever the object is shown,
// and pauses its tweens while it is hidden.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenComponent.h"

namespace gushwell {

class PanelTween : public gw::Component {
public:
    static constexpr bool kCopyable = true;
    gw::Ref<gw::TweenComponent> anim;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace gushwell
