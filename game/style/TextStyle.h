#pragma once
// The game's text styles: size (canvas units), colour, and whether the text
// is kept inside its rect: every style is, so that no text of the game, nor
// one from the server, ever leaves its box (it shrinks a little, then ends
// with an ellipsis). Each colour holds 4.5:1 against where the style is used.
#include <glm/glm.hpp>

#include "game/style/Palette.h"

namespace gushwell {

struct TextStyle {
    float size;
    glm::vec4 color;
    bool fit = true;
    // Broken into lines at its rect's width; off, one line (a price, a countdown).
    bool wrap = true;

    static const TextStyle Title;
    static const TextStyle Body;
    static const TextStyle Caption;
    static const TextStyle Button;
    static const TextStyle QuietButton;
    static const TextStyle Input;
    static const TextStyle Placeholder;
    static const TextStyle Badge;
    static const TextStyle Price;
    static const TextStyle Message;
    static const TextStyle Small;
    static const TextStyle Amount;
    static const TextStyle Timer;
    static const TextStyle Warning;
    static const TextStyle Tag;
    static const TextStyle TagPrice;
    static const TextStyle Tab;
};

inline constexpr TextStyle TextStyle::Title{64, Palette::Ink};
inline constexpr TextStyle TextStyle::Body{40, Palette::Ink};
inline constexpr TextStyle TextStyle::Caption{30, Palette::InkFaint};
inline constexpr TextStyle TextStyle::Button{44, Palette::InkDark};
inline constexpr TextStyle TextStyle::QuietButton{44, Palette::Ink};
inline constexpr TextStyle TextStyle::Input{40, Palette::InkDark};
inline constexpr TextStyle TextStyle::Placeholder{40, Palette::InkHint};
inline constexpr TextStyle TextStyle::Badge{28, Palette::Ink};
inline constexpr TextStyle TextStyle::Price{48, Palette::Gold, true, false};
inline constexpr TextStyle TextStyle::Message{40, Palette::Ink};
inline constexpr TextStyle TextStyle::Small{32, Palette::Ink};
inline constexpr TextStyle TextStyle::Amount{64, Palette::Gold, true, false};
inline constexpr TextStyle TextStyle::Timer{42, Palette::Ink, true, false};
inline constexpr TextStyle TextStyle::Warning{34, Palette::Warning};
// A name or a price on a pin's dark tag.
inline constexpr TextStyle TextStyle::Tag{34, Palette::Ink, true, false};
inline constexpr TextStyle TextStyle::TagPrice{34, Palette::Gold, true, false};
// A tab's or a page number's label, on Sheet or Highlight.
inline constexpr TextStyle TextStyle::Tab{32, Palette::Ink};

}  // namespace gushwell
