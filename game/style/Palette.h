#pragma once
// The game's colours, one place for the whole client. No art files exist:
// every picture is a coloured rectangle (with an optional picture on top).
#include <glm/glm.hpp>

namespace gushwell {

struct Palette {
    static constexpr glm::vec4 Backdrop{0.05f, 0.07f, 0.10f, 0.85f};  // full-screen covers
    static constexpr glm::vec4 Panel{0.13f, 0.16f, 0.21f, 1.0f};      // panels and sheets
    static constexpr glm::vec4 Sheet{0.20f, 0.24f, 0.30f, 1.0f};      // a panel on a panel
    static constexpr glm::vec4 Button{0.93f, 0.62f, 0.14f, 1.0f};     // oil amber
    static constexpr glm::vec4 ButtonQuiet{0.33f, 0.38f, 0.46f, 1.0f};
    static constexpr glm::vec4 Input{0.96f, 0.96f, 0.94f, 1.0f};
    static constexpr glm::vec4 Badge{0.84f, 0.20f, 0.18f, 1.0f};
    static constexpr glm::vec4 Picture{0.45f, 0.52f, 0.40f, 1.0f};  // where a picture goes
    static constexpr glm::vec4 Ground{0.55f, 0.45f, 0.30f, 1.0f};

    static constexpr glm::vec4 Ink{0.95f, 0.95f, 0.93f, 1.0f};       // text on dark
    static constexpr glm::vec4 InkDark{0.10f, 0.10f, 0.12f, 1.0f};   // text on light
    static constexpr glm::vec4 InkFaint{0.55f, 0.57f, 0.60f, 1.0f};  // placeholders
    static constexpr glm::vec4 Gold{1.0f, 0.82f, 0.30f, 1.0f};       // prices and amounts
};

}  // namespace gushwell
