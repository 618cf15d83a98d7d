#include "game/fieldlife/FigureMotion.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace gushwell {

void FigureMotion::Start() {
    anim_ = gameObject()->GetComponentInParent<gw::Animator>();
    baseHeight_ = transform().localPosition().y;
}

void FigureMotion::LateUpdate() {
    float lift = 0;
    if (auto* anim = anim_.Get()) {
        const auto t = static_cast<float>(gw::Time::time());
        constexpr float kTurn = 6.2831853f;
        if (anim->IsInState("Walk"))
            lift = kStepHeight * std::abs(std::sin(kTurn * kStepsPerSecond / 2 * t));
        else if (anim->IsInState("Work"))
            lift = kNodHeight * std::abs(std::sin(kTurn * kNodsPerSecond / 2 * t));
    }
    glm::vec3 p = transform().localPosition();
    p.y = baseHeight_ + lift;
    transform().SetLocalPosition(p);
}

}  // namespace gushwell
