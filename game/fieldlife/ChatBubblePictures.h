#pragma once
// The chat bubbles a wandering character can show, drawn here since the game
// ships no picture files: a white speech bubble with a small sign in it.
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"

namespace gushwell {

class ChatBubblePictures {
public:
    // "ChatDots", "ChatOil", "ChatCoin", "ChatHeart"; made once, shared.
    static const std::vector<std::shared_ptr<const gw::Sprite>>& All();
};

}  // namespace gushwell
