/*
 * Turns a tap on a pump in the Maintenance state into its fee panel and, once the panel confirms,
 * posts the job to GameManager under the pump's id and index.
 */
#include "game/field/MaintenanceMachine.h"

#include "game/field/GameManager.h"
#include "game/field/UIGameManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {

void MaintenanceMachine::Awake() { pool = FindPump(*this); }

void MaintenanceMachine::OnPointerPress() {
    if (!Admit(pool.Get(), MachineManager::StateMine::Maintenance)) return;
    ToScreen(&UIGameManager::ShowMaintenancePanel, pool->indexMachine, this, pool->maintenanceFee);
    GlideHere();
}

void MaintenanceMachine::StartCleanPool() {
    auto* game = GameManager::instance.Get();
    if (game && pool) game->UpdateMachineCondition(pool->idMachine(), "maintenance", pool->indexMachine);
}

}  // namespace gushwell
