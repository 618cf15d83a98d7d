#pragma once
// The field scene's world objects as blueprints: a plot with its pump
// models, markers and worker stand points, the truck, the oil barrels of a
// claim, and the ground with the camera's bound and rig. The field scene
// places them from its row of the layout table (FieldLayout).
//
//   Plot<i>/buyMiningOil (with its BuyHint), machineObject/Model<n>, CountdownShowObj,
//       ClaimMoneyObj, MaintenanceObj, OverhaulObj, posTargetWorker/Point<n>,
//       WorldPoint, TimerPoint, claimCoin, repairSmoke
//   truckAnim, Ground, CameraBound, CameraRig/Main Camera
#include <vector>

#include <glm/glm.hpp>

#include "engine/blueprint/Node.h"
#include "game/foundation/Territory.h"

namespace gushwell {

struct FieldLayout;

class FieldObjects {
public:
    // The camera looks down this many degrees along the ground's diagonal.
    static constexpr float kCameraPitch = 30;

    // Its pump models are the territory's.
    static gw::Node Plot(int index, glm::vec3 at, Territory territory = Territory::LAND);
    static gw::Node Truck(glm::vec3 at);
    // A group of oil barrels: every object below its root is a barrel.
    static gw::Node OilBarrels();
    // The ground, the camera's bound and its rig.
    static std::vector<gw::Node> Camera(const FieldLayout& layout);
};

}  // namespace gushwell
