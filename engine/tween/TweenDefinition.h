#pragma once
// One predefined tween of a tween component, as scene data: what it
// animates, from and to what, how long, after what delay, with what ease.
//
//   TweenDefinition{.id = "in", .property = TweenProperty::Scale,
//                   .to = {1, 1, 1}, .from = glm::vec3(0), .duration = 0.3, .ease = Ease::OutBack}
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"

namespace gw {

// Move and Rotate are in world space; Fade animates the target's canvas
// group when it has one, else its graphic.
enum class TweenProperty { Move, MoveLocal, Rotate, RotateLocal, Scale, Fade };

struct TweenDefinition {
    std::string id;
    TweenProperty property = TweenProperty::MoveLocal;
    // A position, Euler degrees or a scale; for Fade the alpha is `to.x`.
    glm::vec3 to{0.0f};
    // Empty: the value the target has when the tween first starts.
    std::optional<glm::vec3> from{};
    bool relative = false;
    double duration = 1;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaledTime = false;
    // Hides the target when the tween completes (a pop-up that leaves).
    bool hideOnComplete = false;
    // Empty: the component's own object.
    Ref<GameObject> target{};
    std::function<void()> onComplete{};

    static TweenDefinition Fade(std::string id, std::optional<float> from, float to, double duration,
                                Ease ease = Ease::OutQuad, double delay = 0) {
        TweenDefinition d;
        d.id = std::move(id);
        d.property = TweenProperty::Fade;
        d.to = glm::vec3(to, 0, 0);
        if (from) d.from = glm::vec3(*from, 0, 0);
        d.duration = duration;
        d.ease = ease;
        d.delay = delay;
        return d;
    }
};

}  // namespace gw
