#pragma once
// What the five tap targets of a plot share: the state test comes first,
// then the pointer-over-UI test (a drag of the camera counts), then the
// click clip; after its own effect a target glides the camera to itself.
#include <optional>

#include "engine/core/Component.h"
#include "game/field/MachineManager.h"

namespace gushwell {

class PumpTapTarget : public gw::Component {
protected:
    // The pump this target belongs to: on its own object or above it.
    static MachineManager* FindPump(const gw::Component& target);
    // True, with the click clip played, when the tap counts.
    static bool Admit(const MachineManager* pump, std::optional<MachineManager::StateMine> required);
    void GlideHere() const;
};

}  // namespace gushwell
