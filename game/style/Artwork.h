#pragma once
// The game's pictures, all drawn here in code from the palette's colours:
// the logo, the map's pins, the pump models of each territory and level, the
// coin, the markers over a pump and the buy hint of an empty plot, the
// tutorial's hand, the buy panel's view of a field. This is the one place that makes them: each is
// made once, under its name (the sprite's name), so a designer's picture
// file of that name can later take its place here without any screen
// changing.
#include <memory>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace gushwell {

class Artwork {
public:
    // The pump models come in five levels (three env codes each).
    static constexpr int kPumpLevels = 5;
    enum class Mark { Countdown, Claim, Maintenance, Overhaul };

    // "logo": a derrick with a gush of oil on an amber ring.
    static std::shared_ptr<const gw::Sprite> Logo();
    // "pin": a map marker with a pump in it; its point is the bottom middle.
    static std::shared_ptr<const gw::Sprite> Pin();
    // "pumpjack-land-<level>", "pumpjack-sea-<level>": a pump jack on its
    // skid, or on a platform at sea; its colours and the dots on its base
    // tell the level (0 to kPumpLevels - 1). It stands on its bottom edge.
    static std::shared_ptr<const gw::Sprite> PumpJack(bool sea, int level);
    // "coin".
    static std::shared_ptr<const gw::Sprite> Coin();
    // "mark-countdown", "mark-claim", "mark-maintenance", "mark-overhaul": a
    // round sign in the marker's colour with its point at the bottom.
    static std::shared_ptr<const gw::Sprite> MarkIcon(Mark mark);
    static glm::vec4 MarkColor(Mark mark);
    // "buy-hint": a gold plus on a dark sign with its point at the bottom,
    // over an empty plot.
    static std::shared_ptr<const gw::Sprite> BuyHint();
    // "hand-up", "hand-down": the tutorial's pointing hand in a cuff, its
    // fingertip at the top (or the bottom) middle.
    static std::shared_ptr<const gw::Sprite> Hand(bool up);
    // "field-<env>": sky over the field's ground with a row of structures
    // in its accent colour (pumps on land, platforms at sea, where the water
    // gets waves).
    static std::shared_ptr<const gw::Sprite> FieldView(const std::string& env, glm::vec3 ground, glm::vec3 accent,
                                                       bool sea);
};

}  // namespace gushwell
