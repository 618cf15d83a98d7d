#pragma once
// The game's text styles: size (canvas units), colour, and whether the text
// is kept inside its rect (the styles that show server texts: names, prices).
#include <glm/glm.hpp>

#include "game/style/Palette.h"

namespace gushwell {

struct TextStyle {
    float size;
    glm::vec4 color;
    bool fit = false;

    static const TextStyle Title;
    static const TextStyle Body;
    static const TextStyle Caption;
    static const TextStyle Button;
    static const TextStyle Input;
    static const TextStyle Placeholder;
    static const TextStyle Badge;
    static const TextStyle Price;
    static const TextStyle Message;
    static const TextStyle Small;
    static const TextStyle Amount;
    static const TextStyle Timer;
    static const TextStyle Tab;
};

inline constexpr TextStyle TextStyle::Title{64, Palette::Ink, true};
inline constexpr TextStyle TextStyle::Body{40, Palette::Ink};
inline constexpr TextStyle TextStyle::Caption{30, Palette::InkFaint};
inline constexpr TextStyle TextStyle::Button{44, Palette::InkDark};
inline constexpr TextStyle TextStyle::Input{40, Palette::InkDark};
inline constexpr TextStyle TextStyle::Placeholder{40, Palette::InkFaint};
inline constexpr TextStyle TextStyle::Badge{28, Palette::Ink, true};
inline constexpr TextStyle TextStyle::Price{48, Palette::Gold, true};
inline constexpr TextStyle TextStyle::Message{40, Palette::Ink, true};
inline constexpr TextStyle TextStyle::Small{32, Palette::Ink};
inline constexpr TextStyle TextStyle::Amount{64, Palette::Gold};
inline constexpr TextStyle TextStyle::Timer{38, Palette::Ink};
// A tab's or a page number's label, on Sheet or Highlight.
inline constexpr TextStyle TextStyle::Tab{32, Palette::Ink, true};

}  // namespace gushwell
