#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace gw {

std::vector<UiRaycaster::Hit> UiRaycaster::RaycastAll(const World& world, glm::vec2 screen) {
    std::vector<Hit> hits;
    for (const auto& item : CollectUiDrawList(world)) {
        if (!item.blocksRaycasts || !item.graphic->raycastTarget) continue;
        if (item.screen().Contains(screen) && (!item.clip || item.clip->Contains(screen)))
            hits.push_back({item.graphic, item.sortingOrder, item.drawIndex});
    }
    // The draw list runs back to front; the topmost comes first here.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UiRaycaster::RaycastTop(const World& world, glm::vec2 screen) {
    const auto hits = RaycastAll(world, screen);
    return hits.empty() ? nullptr : hits.front().graphic;
}

}  // namespace gw
