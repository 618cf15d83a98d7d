#pragma once
// The countdown marker's tap target: a mining pump's timer panel is toggled.
#include "engine/core/Object.h"
#include "engine/world/IPointerPressHandler.h"
#include "game/field/PumpTapTarget.h"

namespace gushwell {

class CountdownMachine : public PumpTapTarget, public gw::IPointerPressHandler {
public:
    gw::Ref<MachineManager> mining;

    // The argument of the next toggle; the panel is up when mining starts.
    bool show = false;

    void Awake() override;
    void OnPointerPress() override;
};

}  // namespace gushwell
