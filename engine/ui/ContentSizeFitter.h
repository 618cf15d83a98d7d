#pragma once
// Sizes its element, on the chosen axes, to what it holds: what the layout
// group on the same object needs (a scroll view's content that grows with
// its rows); else the estimated height of the text on it (Text::
// EstimatedHeight, at the element's width); else the content of the scroll
// view on it (a message that grows with its text, then scrolls). The height
// stays within its bounds.
#include "engine/core/Component.h"

namespace gw {

class ContentSizeFitter : public Component {
public:
    static constexpr bool kCopyable = true;
    bool fitWidth = false;
    bool fitHeight = true;
    float minHeight = 0;
    float maxHeight = 0;  // 0: no bound
};

}  // namespace gw
