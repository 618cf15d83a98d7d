#pragma once
// What most front methods do for the guest: the account panel's demo
// notice, when a panel is there.
#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {

inline void ShowDemoNotice() { ToScreen(&UIUserManager::ShowDemoPanel); }

}  // namespace gushwell
