#pragma once
// Layout data of the field scenes, one entry per field env code: the
// territory, the plots in index order, the truck, the workers' start points
// and the camera's look-at point and ground bound. A code without an entry
// gets the first field's layout (logged by the scene).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/fieldui/UIGameManager.h"

namespace gushwell {

struct FieldLayout {
    // Pump models (and worker stand points) per plot, one per pump env code.
    static constexpr int kPumpModels = 15;

    std::string envCode;
    UIGameManager::Teritory territory = UIGameManager::Teritory::LAND;
    std::vector<glm::vec3> plots;
    std::optional<glm::vec3> truck;
    std::vector<glm::vec3> workers;
    glm::vec3 cameraLookAt{0.0f};
    float cameraSize = 14;
    // The ground rectangle the view keeps inside: across and along the view.
    glm::vec2 bound{60, 110};
    // Where the coins of a claim land, in canvas units from the bottom left.
    glm::vec2 coinTarget{160, 1780};

    static const std::vector<FieldLayout>& All();
    // The entry of `envCode`, or none.
    static const FieldLayout* Find(std::string_view envCode);
};

}  // namespace gushwell
