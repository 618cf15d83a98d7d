#pragma once
// The UI ray cast: which graphics lie under a screen point, topmost first.
// A graphic takes part when it is active and enabled, a ray-cast target,
// has a RectTransform, lies under an enabled canvas, no enclosing canvas
// group turns off blocksRaycasts, and the point is inside every enclosing
// scroll view. Topmost means the higher canvas sorting order, then the one
// drawn later (later in the hierarchy: children after their parent, later
// siblings after earlier ones, scene roots before persistent roots).
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace gw {

class Graphic;
class World;

class UiRaycaster {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        int sortingOrder = 0;
        size_t drawIndex = 0;
    };

    static std::vector<Hit> RaycastAll(const World& world, glm::vec2 screen);
    static Graphic* RaycastTop(const World& world, glm::vec2 screen);
};

}  // namespace gw
