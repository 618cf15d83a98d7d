#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace gw {
namespace {

const RectTransform* Item(const GameObject& child) {
    if (child.IsDestroyed()) return nullptr;
    const auto* element = child.GetComponent<LayoutElement>();
    if (element && element->ignoreLayout) return nullptr;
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
    return out;
}

std::optional<Rect> LayoutGroup::SlotFor(const GameObject& parent, const GameObject& child, const Rect& parentLocal) {
    auto* group = parent.GetComponent<LayoutGroup>();
    if (!group || !group->enabled() || !Item(child)) return std::nullopt;
    const auto& children = parent.children();
    const auto slots = group->Arrange(parentLocal);
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == &child) return slots[i];
    return std::nullopt;
}

}  // namespace gw
