#pragma once
// The field scene family, "Mining " followed by a field's env code: one
// blueprint for every field, taking the field's row of layout data
// (game/field/FieldLayout).
//
//   Ground, CameraBound, CameraRig/Main Camera
//   Plot<i>/buyMiningOil, machineObject/Model<n>, CountdownShowObj,
//       ClaimMoneyObj, MaintenanceObj, OverhaulObj, posTargetWorker/Point<n>,
//       WorldPoint, TimerPoint, claimCoin, repairSmoke
//   truckAnim, Worker<i>, UIGameManager, GameManager
//   Canvas/PumpTimers/Plot<i>/TimerPlayPanel, collectCoinsAnim and the
//       in-field panels (game/field/FieldPanels)
#include <string>
#include <vector>

#include "engine/blueprint/Node.h"

namespace gushwell {

struct FieldLayout;

class FieldScene {
public:
    static constexpr const char* kOilBarrels = "OilBarrels";
    static constexpr const char* kCoin = "Coin";

    // Builds the scene of `sceneName`; a code without layout data gets the first field's (logged).
    static void Build(const std::string& sceneName);
    static std::vector<gw::Node> Blueprint(const FieldLayout& layout);
    // The barrel group and the coin of a claim.
    static void RegisterTemplates();
};

}  // namespace gushwell
