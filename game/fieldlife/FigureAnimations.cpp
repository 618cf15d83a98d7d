#include "game/fieldlife/FigureAnimations.h"

namespace gushwell {

gw::AnimatorController FigureAnimations::Controller() {
    using C = gw::AnimatorController;
    C c;
    c.AddState("Idle", 1.0, true).AddState("Walk", 0.8, true).AddState("Work", 1.2, true);
    c.SetDefaultState("Idle");
    c.AddTransition({.to = "Walk", .conditions = {C::IfBool("isWalking", true)}});
    c.AddTransition({.from = "Walk", .to = "Idle", .conditions = {C::IfBool("isWalking", false)}});
    return c;
}

}  // namespace gushwell
