#pragma once
// The empty plot's tap target: on release it opens the pump shop for this plot.
#include "engine/core/Object.h"
#include "engine/world/IPointerReleaseHandler.h"
#include "game/field/PumpTapTarget.h"

namespace gushwell {

class BuyMachine : public PumpTapTarget, public gw::IPointerReleaseHandler {
public:
    gw::Ref<MachineManager> mining;

    // Bound in the scene; it does nothing.
    void SelectRedirect() {}

    void Awake() override;
    void OnPointerRelease() override;
};

}  // namespace gushwell
