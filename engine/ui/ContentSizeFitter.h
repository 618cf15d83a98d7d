#pragma once
// Sizes its element to what the layout group on the same object needs, on
// the chosen axes (a scroll view's content that grows with its rows).
#include "engine/core/Component.h"

namespace gw {

class ContentSizeFitter : public Component {
public:
    static constexpr bool kCopyable = true;
    bool fitWidth = false;
    bool fitHeight = true;
};

}  // namespace gw
