#pragma once
// The animation controller of the field's moving figures (workers, boats,
// characters): "Idle", "Walk" and "Work". The bool "isWalking" leads into
// "Walk" from any state and back to "Idle" from "Walk"; "Work" is played
// directly on arrival and left only by the next walk or by "Idle".
#include "engine/world/AnimatorController.h"

namespace gushwell {

class FigureAnimations {
public:
    static gw::AnimatorController Controller();
};

}  // namespace gushwell
