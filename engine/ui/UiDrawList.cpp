#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace gw {
namespace {

struct Walk {
    std::vector<UiDrawItem> items;
    size_t drawIndex = 0;

    // `parent` is empty outside every canvas.
    void Visit(const GameObject& node, const std::optional<RectTransform::Frame>& parent,
               const std::optional<Rect>& slot, int order, bool blocked, std::optional<Rect> clip) {
        if (node.IsDestroyed() || !node.activeInHierarchy()) return;
        std::optional<RectTransform::Frame> frame;
        if (auto* canvas = node.GetComponent<Canvas>()) {
            if (!canvas->enabled()) return;  // nothing below it is drawn
            if (!parent) {
                frame = canvas->RootFrame();
                order = canvas->sortingOrder;
            } else if (canvas->overrideSorting) {
                order = canvas->sortingOrder;
            }
        }
        if (!frame && parent) frame = RectTransform::ChildFrame(*parent, node, slot);
        if (!frame) {
            for (const auto& child : node.children()) Visit(*child, std::nullopt, std::nullopt, order, blocked, clip);
            return;
        }
        for (auto* group : node.GetComponents<CanvasGroup>())
            if (group->enabled() && !group->blocksRaycasts) blocked = true;
        ++drawIndex;
        if (node.GetComponent<RectTransform>())
            for (auto* g : node.GetComponents<Graphic>())
                if (g->isActiveAndEnabled()) items.push_back({g, *frame, clip, order, ++drawIndex, !blocked});
        for (auto* scroll : node.GetComponents<ScrollRect>()) {
            if (!scroll->isActiveAndEnabled()) continue;
            const Rect view = scroll->viewport ? scroll->viewRect() : frame->screen();
            clip = clip ? clip->Intersect(view) : view;
        }
        std::vector<std::optional<Rect>> slots;
        if (auto* layout = node.GetComponent<LayoutGroup>(); layout && layout->enabled()) slots = layout->Arrange(frame->local);
        const auto& children = node.children();
        for (size_t i = 0; i < children.size(); ++i)
            Visit(*children[i], frame, i < slots.size() ? slots[i] : std::nullopt, order, blocked, clip);
    }
};

}  // namespace

bool UiDrawItem::Visible() const { return !clip || !clip->empty(); }

std::vector<UiDrawItem> CollectUiDrawList(const World& world) {
    Walk walk;
    for (const auto* roots : {&world.sceneRoots(), &world.persistentRoots()})
        for (const auto& root : *roots) walk.Visit(*root, std::nullopt, std::nullopt, 0, false, std::nullopt);
    std::stable_sort(walk.items.begin(), walk.items.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.drawIndex < b.drawIndex;
    });
    return walk.items;
}

}  // namespace gw
