#pragma once
// The oil fields drawn on the map: one row per pin, in pin order. A pin
// shows these values until the server's field list replaces them. The env
// code names the field's scene ("Mining " + env) and indexes the buy
// panel's pictures and descriptions; the territory picks the pump shop.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/foundation/Territory.h"

namespace gushwell {

struct MapField {
    std::string env;
    std::string name;
    std::string uid;
    float price = 0;
    bool owned = false;
    Territory territory = Territory::LAND;
    // Pin centre on the 1080x1920 canvas, from its centre.
    glm::vec2 pin{0.0f};
    // The buy panel's description.
    std::string description;
    // The colours of the buy panel's generated picture: ground, then accent.
    glm::vec3 ground{0.5f};
    glm::vec3 accent{0.5f};
};

class MapFields {
public:
    static const std::vector<MapField>& All();
    // The row of an env code, or nullptr.
    static const MapField* Find(const std::string& env);
    // The largest env code read as a whole number (the picture and
    // description arrays cover 0 to this).
    static int MaxEnv();
};

}  // namespace gushwell
