#pragma once
// The claim marker's tap target: a finished pump's reward is claimed.
#include "engine/core/Object.h"
#include "engine/world/IPointerPressHandler.h"
#include "game/field/PumpTapTarget.h"

namespace gushwell {

class ClaimMoney : public PumpTapTarget, public gw::IPointerPressHandler {
public:
    gw::Ref<MachineManager> mining;

    void Awake() override;
    void OnPointerPress() override;
};

}  // namespace gushwell
