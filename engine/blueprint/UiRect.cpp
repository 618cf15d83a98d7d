#include "engine/blueprint/UiRect.h"

#include "engine/ui/RectTransform.h"

namespace gw {

UiRect UiRect::Centered(glm::vec2 size, glm::vec2 offset) {
    UiRect r;
    r.size = size;
    r.position = offset;
    return r;
}

UiRect UiRect::Fill(float left, float bottom, float right, float top) {
    UiRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.size = {-(left + right), -(bottom + top)};
    r.position = {(left - right) / 2, (bottom - top) / 2};
    return r;
}

UiRect UiRect::Top(float height, float inset) {
    UiRect r;
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.size = {0, height};
    r.position = {0, -inset};
    return r;
}

UiRect UiRect::Bottom(float height, float inset) {
    UiRect r;
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.size = {0, height};
    r.position = {0, inset};
    return r;
}

UiRect UiRect::Corner(glm::vec2 size, float margin) {
    UiRect r;
    r.anchorMin = r.anchorMax = r.pivot = {1, 1};
    r.size = size;
    r.position = {-margin, -margin};
    return r;
}

UiRect UiRect::Moved(glm::vec2 delta) const {
    UiRect r = *this;
    r.position += delta;
    return r;
}

void UiRect::ApplyTo(RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

}  // namespace gw
