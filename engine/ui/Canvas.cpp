#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"

namespace gw {
namespace {

glm::vec2 ScreenSize() {
    auto* engine = Engine::CurrentOrNull();
    auto* input = engine ? engine->input() : nullptr;
    if (!input) return {1080.0f, 1920.0f};
    return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
}

const Canvas* CanvasAbove(const Canvas& canvas) {
    auto* parent = canvas.gameObject()->parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return CanvasAbove(*this) == nullptr; }

const Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* above = CanvasAbove(*c)) c = above;
    return c;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 ref = root->referenceResolution;
    const float w = ref.x > 0 ? screen.x / ref.x : 1.0f;
    const float h = ref.y > 0 ? screen.y / ref.y : 1.0f;
    const float m = std::isfinite(root->matchWidthOrHeight) ? std::clamp(root->matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float s = std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
    return std::isfinite(s) && s > 0 ? s : 1.0f;
}

glm::vec2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    while (true) {
        const Canvas* above = CanvasAbove(*c);
        if (!above || c->overrideSorting) return c->sortingOrder;
        c = above;
    }
}

RectTransform::Frame Canvas::RootFrame() const {
    const glm::vec2 screen = ScreenSize();
    const float s = scaleFactor();
    RectTransform::Frame f;
    f.origin = screen / 2.0f;
    f.scale = glm::vec2(s);
    f.local = Rect(-screen.x / (2 * s), -screen.y / (2 * s), screen.x / s, screen.y / s);
    return f;
}

}  // namespace gw
