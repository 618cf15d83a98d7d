#pragma once
// The field scene family, "Mining " followed by a field's env code: one
// builder for every field, parameterised by the field's layout data.
//
//   Ground, CameraBound, CameraRig/Main Camera
//   Plot<i>/buyMiningOil, machineObject/Model<n>, CountdownShowObj,
//       ClaimMoneyObj, MaintenanceObj, OverhaulObj, posTargetWorker/Point<n>,
//       WorldPoint, claimCoin, repairSmoke
//   truckAnim, Worker<i>, GameManager, UIGameManager
//   Canvas/nameArea, TravelRegionButton, PumpTimers/Plot<i>/TimerPlayPanel,
//       BuyOilPanel/oilsBuy/oilsBuy<n>, confirmOilPanel, MaintenanceOilPanel,
//       OverhaulOilPanel, collectCoinsAnim, transitionInPanel, transitionOutPanel
#include <string>

namespace gushwell {

struct FieldLayout;

class FieldScene {
public:
    // Builds the scene of `sceneName`; a code without layout data gets the first field's.
    static void Build(const std::string& sceneName);
    static void Build(const FieldLayout& layout);
};

}  // namespace gushwell
