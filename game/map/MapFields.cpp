/*
 * Holds the built-in table of map fields and answers lookups on it. The rows are built on the
 * first call and live until the program ends, so the pointers that Find returns stay valid.
 */
#include "game/map/MapFields.h"

#include <algorithm>

namespace gushwell {

// Values follow the member order of MapField, so a new member needs its value at the same place in
// each row.
const std::vector<MapField>& MapFields::All() {
    // Three fields on the land in the north of the map, three out at sea.
    static const std::vector<MapField> kFields = {
        {"1", "Dry Creek", "", 0, false, Territory::LAND, {-250, 505},
         "A shallow field on the plains: cheap wells, steady flow.", {0.80f, 0.68f, 0.42f}, {0.45f, 0.32f, 0.18f}},
        {"2", "Red Mesa", "", 250, false, Territory::LAND, {230, 400},
         "Oil under the red rock. Deeper wells, better yield.", {0.72f, 0.36f, 0.24f}, {0.40f, 0.18f, 0.12f}},
        {"3", "Salt Flats", "", 1500, false, Territory::LAND, {-200, 268},
         "A white plain over a wide reservoir.", {0.90f, 0.88f, 0.80f}, {0.55f, 0.52f, 0.46f}},
        {"4", "Coral Shelf", "", 2500, false, Territory::SEA, {220, -260},
         "Platforms over a warm shelf; the boats bring the crews.", {0.20f, 0.55f, 0.70f}, {0.90f, 0.55f, 0.45f}},
        {"5", "North Rig", "", 5000, false, Territory::SEA, {-230, -520},
         "Cold water, deep oil, rich platforms.", {0.12f, 0.30f, 0.50f}, {0.85f, 0.85f, 0.90f}},
        {"6", "Storm Reef", "", 12000, false, Territory::SEA, {200, -760},
         "The far reef: rough seas and the largest reserve.", {0.08f, 0.20f, 0.35f}, {0.95f, 0.75f, 0.20f}},
    };
    return kFields;
}

const MapField* MapFields::Find(const std::string& env) {
    for (const MapField& field : All())
        if (field.env == env) return &field;
    return nullptr;
}

// Compares numbers, not text, so "10" would rank above "9". The present rows give 6. A code that
// does not start with a number makes std::stoi throw.
int MapFields::MaxEnv() {
    int most = 0;
    for (const MapField& field : All()) most = std::max(most, std::stoi(field.env));
    return most;
}

}  // namespace gushwell
