#include "game/field/BuyMachine.h"

#include "game/fieldui/UIGameManager.h"

namespace gushwell {

void BuyMachine::Awake() { mining = FindPump(*this); }

void BuyMachine::OnPointerRelease() {
    if (!Admit(mining.Get(), std::nullopt)) return;
    if (auto* ui = UIGameManager::instance.Get()) ui->ShowBuyMachinePanel(mining->indexMachine);
    GlideHere();
}

}  // namespace gushwell
