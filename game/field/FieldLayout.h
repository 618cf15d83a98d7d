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

#include "game/foundation/Territory.h"

namespace gushwell {

struct FieldLayout {
    // Pump models (and worker stand points) per plot, one per pump env code.
    static constexpr int kPumpModels = 15;

    std::string envCode;
    Territory territory = Territory::LAND;
    std::vector<glm::vec3> plots;
    std::optional<glm::vec3> truck;
    std::vector<glm::vec3> workers;
    // The camera frames the plots on the portrait screen: it looks at their
    // centre, starts zoomed out just far enough to show them all across
    // (the wheel's soft end stop rests there), and sits far enough back that
    // the bottom of the widest view still looks down on the ground.
    glm::vec3 cameraLookAt{0.0f};
    float cameraSize = 14;
    float cameraMinSize = 5;
    float cameraMaxSize = 14.5f;
    float cameraBack = 30;
    // The ground rectangle the view keeps inside, across and along the view:
    // the plots (with their pumps) plus a margin.
    glm::vec2 bound{60, 110};
    // The ground the centre of the view stays over: the plots' square on the
    // world's axes, out to their pumps (low corner x, z, then the size).
    glm::vec4 centreArea{-30, -30, 60, 60};
    // Where the coins of a claim land, in canvas units from the bottom left:
    // the game balance in the account panel's header.
    glm::vec2 coinTarget{430, 1835};

    // The screen the framing is worked out for, and how much ground is left
    // around the outermost pumps.
    static constexpr float kScreenAspect = 1080.0f / 1920.0f;
    static constexpr float kBoundMargin = 3;

    // Works out the camera's framing and the bound from `plots`.
    void FrameThePlots();

    static const std::vector<FieldLayout>& All();
    // The entry of `envCode`, or none.
    static const FieldLayout* Find(std::string_view envCode);
};

}  // namespace gushwell
