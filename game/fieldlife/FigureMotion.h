#pragma once
// Makes a figure's animation state visible without art: its model bobs
// while it walks, nods at work and stands still when idle. Sits on the
// model; reads the animator on the figure above it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/world/Animator.h"

namespace gushwell {

class FigureMotion : public gw::Component {
public:
    // Height of a step and of a nod, in world units, and how many a second.
    static constexpr float kStepHeight = 0.08f, kStepsPerSecond = 2.0f;
    static constexpr float kNodHeight = 0.15f, kNodsPerSecond = 1.2f;

    void Start() override;
    void LateUpdate() override;

private:
    gw::Ref<gw::Animator> anim_;
    float baseHeight_ = 0;
};

}  // namespace gushwell
