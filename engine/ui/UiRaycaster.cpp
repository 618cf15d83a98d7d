#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace gw {
namespace {

struct Walk {
    glm::vec2 point;
    std::vector<UiRaycaster::Hit> hits;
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
        if (!blocked && node.GetComponent<RectTransform>()) {
            const Rect screen = frame->screen();
            const bool inside = screen.Contains(point) && (!clip || clip->Contains(point));
            for (auto* g : node.GetComponents<Graphic>())
                if (inside && g->raycastTarget && g->isActiveAndEnabled()) hits.push_back({g, order, ++drawIndex});
        }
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

std::vector<UiRaycaster::Hit> UiRaycaster::RaycastAll(const World& world, glm::vec2 screen) {
    Walk walk{screen, {}, 0};
    for (const auto* roots : {&world.sceneRoots(), &world.persistentRoots()})
        for (const auto& root : *roots) walk.Visit(*root, std::nullopt, std::nullopt, 0, false, std::nullopt);
    std::stable_sort(walk.hits.begin(), walk.hits.end(), [](const Hit& a, const Hit& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.drawIndex > b.drawIndex;
    });
    return walk.hits;
}

Graphic* UiRaycaster::RaycastTop(const World& world, glm::vec2 screen) {
    const auto hits = RaycastAll(world, screen);
    return hits.empty() ? nullptr : hits.front().graphic;
}

}  // namespace gw
