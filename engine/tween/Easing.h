#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the
// "back" curves overshoot in between).
namespace gw {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
};

class Easing {
public:
    // `t` is clamped to 0..1; not a number counts as 0.
    static float Evaluate(Ease ease, float t);
};

}  // namespace gw
