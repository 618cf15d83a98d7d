#pragma once
// Base of the layout groups: places the children that take part (active
// ones with a RectTransform, in child order, unless their LayoutElement says
// otherwise) inside this element's rect.
// A child whose destruction is pending until the end of the frame is still a
// child, so it keeps its slot until then. Layout is computed whenever a rect
// is asked for, so it is never stale.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace gw {

class GameObject;
class RectTransform;

// A child that takes part, as the group sees it.
struct LayoutItem {
    glm::vec2 size{0.0f};
    bool sameLine = false;
    bool keepWidth = false;
    float align = 0;
    bool flexibleWidth = false;
};

class LayoutGroup : public Component {
public:
    static constexpr bool kCopyable = true;
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;

    // One entry per child of this object, in order: its slot in this
    // element's local rect `own`, or nothing when the child takes no part.
    std::vector<std::optional<Rect>> Arrange(const Rect& own) const;
    // The size the children need, for a content size fitter; `width` is the
    // element's width, which a grid needs to know its column count.
    virtual glm::vec2 PreferredSize(float width) const = 0;

    // The slot of `child` when `parent` carries an enabled layout group.
    static std::optional<Rect> SlotFor(const GameObject& parent, const GameObject& child, const Rect& parentLocal);

protected:
    // The children that take part, in order.
    std::vector<LayoutItem> Items() const;
    virtual std::vector<Rect> Place(const std::vector<LayoutItem>& items, const Rect& own) const = 0;
};

}  // namespace gw
