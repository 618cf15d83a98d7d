#include "game/field/OverhaulMachine.h"

#include "game/field/GameManager.h"
#include "game/fieldui/UIGameManager.h"

namespace gushwell {

void OverhaulMachine::Awake() { mining = FindPump(*this); }

void OverhaulMachine::OnPointerPress() {
    if (!Admit(mining.Get(), MachineManager::StateMine::Overhaul)) return;
    if (auto* ui = UIGameManager::instance.Get()) ui->ShowOverhaulPanel(mining->indexMachine, this, mining->overhaulFee);
    GlideHere();
}

void OverhaulMachine::StartRepairPool() {
    auto* game = GameManager::instance.Get();
    if (game && mining) game->UpdateMachineCondition(mining->idMachine(), "overhaul", mining->indexMachine);
}

}  // namespace gushwell
