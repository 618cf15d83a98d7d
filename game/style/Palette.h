#pragma once
// The game's colours, one place for the whole client: the screens', the
// map's and the field's. No art files exist: the pictures are drawn in code
// (Artwork) from these colours, the rest are coloured rectangles and shapes.
#include <cmath>

#include <glm/glm.hpp>

namespace gushwell {

struct Palette {
    // Screens.
    static constexpr glm::vec4 Backdrop{0.05f, 0.07f, 0.10f, 0.85f};  // behind a modal, and the login screen
    static constexpr glm::vec4 Shade{0.0f, 0.0f, 0.0f, 0.45f};        // behind a field's modals: the field stays in view
    static constexpr glm::vec4 Panel{0.13f, 0.16f, 0.21f, 1.0f};      // panels and sheets
    static constexpr glm::vec4 Sheet{0.20f, 0.24f, 0.30f, 1.0f};      // a panel on a panel
    static constexpr glm::vec4 Button{0.93f, 0.62f, 0.14f, 1.0f};     // oil amber: the button that leads
    static constexpr glm::vec4 ButtonQuiet{0.33f, 0.38f, 0.46f, 1.0f};  // slate: close, cancel, back, switches
    static constexpr glm::vec4 Input{0.96f, 0.96f, 0.94f, 1.0f};
    static constexpr glm::vec4 Badge{0.72f, 0.14f, 0.14f, 1.0f};
    static constexpr glm::vec4 Highlight{0.14f, 0.36f, 0.70f, 1.0f};  // the chosen one of a set: the open tab, the current page
    static constexpr glm::vec4 Success{0.13f, 0.45f, 0.22f, 1.0f};    // a mark that something went through (an accepted payout)
    static constexpr glm::vec4 Picture{0.45f, 0.52f, 0.40f, 1.0f};  // where a picture goes
    static constexpr glm::vec4 Untinted{1.0f, 1.0f, 1.0f, 1.0f};    // a picture shown as it is
    static constexpr glm::vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};       // a tap target over a picture
    static constexpr glm::vec4 Ground{0.55f, 0.45f, 0.30f, 1.0f};
    // The cover while a scene changes, and the loading screen: one colour, so
    // that leaving, loading and arriving run into one another.
    static constexpr glm::vec4 Transition{0.13f, 0.16f, 0.21f, 1.0f};
    static constexpr glm::vec4 TimerBack{0.08f, 0.09f, 0.12f, 0.85f};  // a pump's timer panel
    static constexpr glm::vec4 Progress{0.30f, 0.85f, 0.40f, 1.0f};    // its bar
    // Under a title over the map or a field, and under a pin's name and price.
    static constexpr glm::vec4 Band{0.06f, 0.08f, 0.11f, 0.78f};
    static constexpr glm::vec4 Tag{0.08f, 0.09f, 0.12f, 0.88f};

    // Texts, each at least 4.5:1 against where it is drawn.
    static constexpr glm::vec4 Ink{0.95f, 0.95f, 0.93f, 1.0f};       // text on dark
    static constexpr glm::vec4 InkDark{0.10f, 0.10f, 0.12f, 1.0f};   // text on light
    static constexpr glm::vec4 InkFaint{0.68f, 0.70f, 0.73f, 1.0f};  // hints and captions on dark
    static constexpr glm::vec4 InkHint{0.40f, 0.42f, 0.45f, 1.0f};   // placeholders on an entry
    static constexpr glm::vec4 Gold{1.0f, 0.82f, 0.30f, 1.0f};       // prices and amounts
    static constexpr glm::vec4 Warning{1.0f, 0.56f, 0.46f, 1.0f};    // what the balance cannot cover
    // The text colour that stands out more on `background`: Ink or InkDark.
    static glm::vec4 InkOn(glm::vec4 background);

    // The map: the land in the north, its shore, the sea; the sky of a field's picture.
    static constexpr glm::vec4 MapLand{0.74f, 0.62f, 0.40f, 1.0f};
    static constexpr glm::vec4 MapShore{0.86f, 0.80f, 0.58f, 1.0f};
    static constexpr glm::vec4 MapSea{0.10f, 0.33f, 0.52f, 1.0f};
    static constexpr glm::vec4 Sky{0.62f, 0.80f, 0.95f, 1.0f};
    static constexpr glm::vec4 Horizon{0.92f, 0.90f, 0.80f, 1.0f};

    // A field's world: its ground, the plots, the truck and its barrels.
    static constexpr glm::vec4 FieldLand{0.42f, 0.62f, 0.30f, 1.0f};
    static constexpr glm::vec4 FieldSea{0.18f, 0.42f, 0.70f, 1.0f};
    static constexpr glm::vec4 Plot{0.80f, 0.78f, 0.70f, 1.0f};
    static constexpr glm::vec4 Truck{0.75f, 0.18f, 0.15f, 1.0f};
    static constexpr glm::vec4 Barrel{0.15f, 0.15f, 0.18f, 1.0f};
    // The pump models by level: the frame, and its counterweight; muted, so
    // that the markers over them stand out.
    static constexpr glm::vec4 PumpFrames[] = {{0.62f, 0.64f, 0.68f, 1.0f},
                                               {0.28f, 0.40f, 0.58f, 1.0f},
                                               {0.60f, 0.34f, 0.20f, 1.0f},
                                               {0.50f, 0.13f, 0.15f, 1.0f},
                                               {0.22f, 0.22f, 0.25f, 1.0f}};
    static constexpr glm::vec4 PumpWeights[] = {{0.36f, 0.37f, 0.40f, 1.0f},
                                                {0.20f, 0.24f, 0.32f, 1.0f},
                                                {0.38f, 0.22f, 0.14f, 1.0f},
                                                {0.30f, 0.10f, 0.10f, 1.0f},
                                                {0.72f, 0.58f, 0.32f, 1.0f}};
    static constexpr glm::vec4 Steel{0.16f, 0.17f, 0.19f, 1.0f};     // wellheads, motors, cables
    static constexpr glm::vec4 Concrete{0.58f, 0.57f, 0.53f, 1.0f};  // a land pump's skid
    // The markers over a pump: bright colours that no pump model uses.
    static constexpr glm::vec4 CountdownMark{0.58f, 0.38f, 0.98f, 1.0f};
    static constexpr glm::vec4 ClaimMark{1.0f, 0.80f, 0.08f, 1.0f};
    static constexpr glm::vec4 MaintenanceMark{0.0f, 0.78f, 0.92f, 1.0f};
    static constexpr glm::vec4 OverhaulMark{0.93f, 0.16f, 0.60f, 1.0f};

    // The field's figures: workers, boats, wandering characters.
    static constexpr glm::vec4 Vest{0.98f, 0.55f, 0.10f, 1.0f};
    static constexpr glm::vec4 Hat{0.98f, 0.86f, 0.15f, 1.0f};
    static constexpr glm::vec4 Skin{0.93f, 0.76f, 0.60f, 1.0f};
    static constexpr glm::vec4 Hull{0.95f, 0.95f, 0.95f, 1.0f};
    static constexpr glm::vec4 Cabin{0.20f, 0.40f, 0.75f, 1.0f};
    static constexpr glm::vec4 Deck{0.62f, 0.47f, 0.30f, 1.0f};
    static constexpr glm::vec4 Shirts[] = {{0.20f, 0.45f, 0.85f, 1.0f},
                                           {0.80f, 0.25f, 0.35f, 1.0f},
                                           {0.30f, 0.65f, 0.40f, 1.0f},
                                           {0.55f, 0.35f, 0.70f, 1.0f}};
};

inline glm::vec4 Palette::InkOn(glm::vec4 background) {
    // Relative luminance (WCAG) and the contrast of each ink against it.
    const auto luminance = [](glm::vec4 c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float behind = luminance(background);
    const float light = (luminance(Ink) + 0.05f) / (behind + 0.05f), dark = (behind + 0.05f) / (luminance(InkDark) + 0.05f);
    return light >= dark ? Ink : InkDark;
}

}  // namespace gushwell
