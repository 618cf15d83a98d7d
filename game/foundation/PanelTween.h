#pragma once
// Restarts its object's entrance tween "in" whenever the object is shown,
// and pauses its tweens while it is hidden.
#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenComponent.h"

namespace gushwell {

class PanelTween : public gw::Component {
public:
    static constexpr bool kCopyable = true;
    gw::Ref<gw::TweenComponent> anim;

    // `node` faded from `from` to `to` over `seconds` each time it is shown,
    // as one group (a cover, a pop-up): no hard cut, no shape that grows.
    static gw::Node FadesWhenShown(gw::Node node, float from, float to, double seconds);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};

}  // namespace gushwell
