#pragma once
// Base of what a canvas draws: a colour with alpha, and whether the element
// takes part in the UI ray cast (so that it can catch a press and count as
// "pointer over UI"). Needs a RectTransform on its object to be hit.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace gw {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    static constexpr bool kCopyable = true;
    bool raycastTarget = true;

    const glm::vec4& color() const { return color_; }
    // The alpha is kept in 0..1 (a tween that overshoots cannot push it out).
    void SetColor(const glm::vec4& color);
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    // The alpha as drawn: its own times that of every enclosing canvas group.
    float EffectiveAlpha() const;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

private:
    glm::vec4 color_{1.0f};
};

}  // namespace gw
