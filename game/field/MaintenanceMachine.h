#pragma once
// The maintenance marker's tap target: opens the fee panel, which calls back once confirmed.
#include "engine/core/Object.h"
#include "engine/world/IPointerPressHandler.h"
#include "game/field/PumpTapTarget.h"

namespace gushwell {

class MaintenanceMachine : public PumpTapTarget, public gw::IPointerPressHandler {
public:
    gw::Ref<MachineManager> pool;

    // The fee panel's confirmation: posts the maintenance of this pump.
    void StartCleanPool();

    void Awake() override;
    void OnPointerPress() override;
};

}  // namespace gushwell
