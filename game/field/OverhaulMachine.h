#pragma once
// The overhaul marker's tap target: opens the fee panel, which calls back once confirmed.
#include "engine/core/Object.h"
#include "engine/world/IPointerPressHandler.h"
#include "game/field/PumpTapTarget.h"

namespace gushwell {

class OverhaulMachine : public PumpTapTarget, public gw::IPointerPressHandler {
public:
    gw::Ref<MachineManager> mining;

    // The fee panel's confirmation: posts the overhaul of this pump.
    void StartRepairPool();

    void Awake() override;
    void OnPointerPress() override;
};

}  // namespace gushwell
