#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace gw {

void Graphic::SetColor(const glm::vec4& color) {
    color_ = color;
    SetAlpha(color.a);
}

void Graphic::SetAlpha(float alpha) { color_.a = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f; }

float Graphic::EffectiveAlpha() const {
    float a = color_.a;
    for (const GameObject* g = gameObject(); g; g = g->parent())
        for (auto* group : g->GetComponents<CanvasGroup>())
            if (group->enabled()) a *= group->alpha();
    return a;
}

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace gw
