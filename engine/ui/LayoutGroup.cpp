#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gw {
namespace {

const RectTransform* Item(const GameObject& child) {
    return child.activeSelf() && !child.IsDestroyed() ? child.GetComponent<RectTransform>() : nullptr;
}

}  // namespace

std::vector<glm::vec2> LayoutGroup::ItemSizes() const {
    std::vector<glm::vec2> sizes;
    for (const auto& child : gameObject()->children())
        if (auto* rt = Item(*child)) sizes.push_back(rt->LayoutSize());
    return sizes;
}

std::vector<std::optional<Rect>> LayoutGroup::Arrange(const Rect& own) const {
    const auto& children = gameObject()->children();
    const auto slots = Place(ItemSizes(), own);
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
