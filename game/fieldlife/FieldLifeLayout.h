#pragma once
// Where a field's wandering characters live: each starts at a spot and walks
// between its own wander targets. On land they keep to the lanes between the
// plots; at sea they stay on the dock by the truck, where the boats moor.
#include <vector>

#include <glm/glm.hpp>

namespace gushwell {

struct FieldLayout;

struct WanderSpot {
    glm::vec3 position{0.0f};
    float yaw = 0;  // degrees about the vertical axis: the way it faces on arrival
};

struct CharacterLayout {
    glm::vec3 start{0.0f};
    std::vector<WanderSpot> targets;
};

class FieldLifeLayout {
public:
    static std::vector<CharacterLayout> Characters(const FieldLayout& field);
    // The dock of a sea field, beside the truck where the boats wait: its
    // centre on the water and its size.
    static glm::vec3 DockCentre(const FieldLayout& field);
    static glm::vec3 DockSize() { return {11, 0.4f, 4}; }
};

}  // namespace gushwell
