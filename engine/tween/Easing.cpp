#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw {
namespace {

constexpr float kBack = 1.70158f;  // the usual overshoot of the back curves (about 10%)
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

float Cube(float x) { return x * x * x; }

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return Cube(t);
        case Ease::OutCubic: return 1 - Cube(1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(1 - t);
        case Ease::InBack: return (kBack + 1) * Cube(t) - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * Cube(t - 1) + kBack * (t - 1) * (t - 1);
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            const float u = 2 * t;
            return t < 0.5f ? (u * u * ((c + 1) * u - c)) / 2 : ((u - 2) * (u - 2) * ((c + 1) * (u - 2) + c) + 2) / 2;
        }
    }
    return t;
}

}  // namespace gw
