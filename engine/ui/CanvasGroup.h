#pragma once
// Settings for a whole subtree: an alpha that multiplies every graphic's
// (what the panel fades tween), whether its controls can be used, and
// whether its graphics catch presses at all.
#include "engine/core/Component.h"

namespace gw {

class CanvasGroup : public Component {
public:
    static constexpr bool kCopyable = true;
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Kept in 0..1.
    void SetAlpha(float alpha);

private:
    float alpha_ = 1;
};

}  // namespace gw
