/*
 * Offers the fee when a pump in the Overhaul state is tapped; the panel keeps this target and
 * calls StartRepairPool on confirmation, which does nothing without a pump or a GameManager.
 */
#include "game/field/OverhaulMachine.h"

#include "game/field/GameManager.h"
#include "game/field/UIGameManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {

void OverhaulMachine::Awake() { mining = FindPump(*this); }

void OverhaulMachine::OnPointerPress() {
    if (!Admit(mining.Get(), MachineManager::StateMine::Overhaul)) return;
    ToScreen(&UIGameManager::ShowOverhaulPanel, mining->indexMachine, this, mining->overhaulFee);
    GlideHere();
}

void OverhaulMachine::StartRepairPool() {
    auto* game = GameManager::instance.Get();
    if (game && mining) game->UpdateMachineCondition(mining->idMachine(), "overhaul", mining->indexMachine);
}

}  // namespace gushwell
