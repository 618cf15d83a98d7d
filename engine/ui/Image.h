#pragma once
// A graphic that shows a sprite, optionally only partly (a filled bar).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace gw {

class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

    // A picture is shown whole in the middle of the rect, at its own aspect,
    // rather than stretched over it.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Kept in 0..1; not a number reads as 0.
    void SetFillAmount(float amount);

private:
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace gw
