/*
 * Awake looks up the pump once; a release that Admit refuses neither opens the panel nor glides.
 */
#include "game/field/BuyMachine.h"

#include "game/field/UIGameManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {

void BuyMachine::Awake() { mining = FindPump(*this); }

void BuyMachine::OnPointerRelease() {
    if (!Admit(mining.Get(), std::nullopt)) return;
    ToScreen(&UIGameManager::ShowBuyMachinePanel, mining->indexMachine);
    GlideHere();
}

}  // namespace gushwell
