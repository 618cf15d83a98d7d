#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace gw {
namespace {

const RectTransform* Item(const GameObject& child) {
    if (child.IsDestroyed()) return nullptr;
    const auto* element = child.GetComponent<LayoutElement>();
    if (element && (element->ignoreLayout || element->behindLines)) return nullptr;
    if (!child.activeSelf() && !(element && element->keepsSlotWhenHidden)) return nullptr;
    return child.GetComponent<RectTransform>();
}

}  // namespace

std::vector<LayoutItem> LayoutGroup::Items() const {
    std::vector<LayoutItem> items;
    for (const auto& child : gameObject()->children()) {
        const auto* rt = Item(*child);
        if (!rt) continue;
        LayoutItem item;
        item.size = rt->LayoutSize();
        if (const auto* element = child->GetComponent<LayoutElement>()) {
            item.sameLine = element->sameLine && !items.empty();
            item.keepWidth = element->keepWidth;
            item.align = element->align;
            item.flexibleWidth = element->flexibleWidth;
        }
        items.push_back(item);
    }
    return items;
}

std::vector<std::optional<Rect>> LayoutGroup::Arrange(const Rect& own) const {
    const auto& children = gameObject()->children();
    const auto slots = Place(Items(), own);
    std::vector<std::optional<Rect>> out(children.size());
    size_t next = 0;
    for (size_t i = 0; i < children.size() && next < slots.size(); ++i)
        if (Item(*children[i])) out[i] = slots[next++];
    if (slots.empty()) return out;
    // What is drawn behind the lines covers them and the inside's width.
    float low = slots.front().y, high = slots.front().yMax();
    for (const Rect& slot : slots) {
        low = std::min(low, slot.y);
        high = std::max(high, slot.yMax());
    }
    const float left = own.x + padding.left, inner = std::max(0.0f, own.width - padding.left - padding.right);
    for (size_t i = 0; i < children.size(); ++i) {
        const auto* element = children[i]->GetComponent<LayoutElement>();
        if (!element || !element->behindLines || children[i]->IsDestroyed()) continue;
        const float m = element->margin;
        out[i] = Rect(left - m, low - m, inner + 2 * m, high - low + 2 * m);
    }
    return out;
}

std::optional<Rect> LayoutGroup::SlotFor(const GameObject& parent, const GameObject& child, const Rect& parentLocal) {
    auto* group = parent.GetComponent<LayoutGroup>();
    if (!group || !group->enabled()) return std::nullopt;
    const auto* element = child.GetComponent<LayoutElement>();
    if (!Item(child) && !(element && element->behindLines)) return std::nullopt;
    const auto& children = parent.children();
    const auto slots = group->Arrange(parentLocal);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &child) return slots[i];
    return std::nullopt;
}

}  // namespace gw
