#include "game/foundation/PanelTween.h"

namespace gushwell {

void PanelTween::OnEnable() {
    if (auto* a = anim.Get()) a->Restart("in");
}

// The first showing restarts "in" twice in a row (shown, then first frame),
// which plays it once from its start.
void PanelTween::Start() {
    if (auto* a = anim.Get()) a->Restart("in");
}

void PanelTween::OnDisable() {
    if (auto* a = anim.Get()) a->PauseAll();
}

}  // namespace gushwell
