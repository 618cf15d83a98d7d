/*
 * A press counts only if Admit accepts the pump as Finished; without a GameManager nothing is
 * claimed, yet GlideHere still runs.
 */
#include "game/field/ClaimMoney.h"

#include "game/field/GameManager.h"

namespace gushwell {

void ClaimMoney::Awake() { mining = FindPump(*this); }

void ClaimMoney::OnPointerPress() {
    if (!Admit(mining.Get(), MachineManager::StateMine::Finished)) return;
    if (auto* game = GameManager::instance.Get())
        game->UpdateMachineCondition(mining->idMachine(), "claim", mining->indexMachine);
    GlideHere();
}

}  // namespace gushwell
