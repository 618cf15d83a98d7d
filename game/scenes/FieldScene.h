#pragma once
// The field scene family, "Mining " followed by a field's env code: one
// blueprint for every field, taking the field's row of layout data
// (game/field/FieldLayout). It places the field's world objects
// (game/field/FieldObjects), its figures (game/fieldlife/FieldFigures), its
// panels (game/field/FieldPanels) and its two controllers.
//
//   Ground, CameraBound, CameraRig/Main Camera, Plot<i>/..., truckAnim,
//   Worker<i>, Characters/Character<i>, UIGameManager, GameManager
//   Canvas/PumpTimers/Plot<i>/TimerPlayPanel, collectCoinsAnim and the panels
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
