/*
 * An admitted press passes show on before flipping it, so from its default the first sends false.
 */
#include "game/field/CountdownMachine.h"

namespace gushwell {

void CountdownMachine::Awake() { mining = FindPump(*this); }

void CountdownMachine::OnPointerPress() {
    if (!Admit(mining.Get(), MachineManager::StateMine::Mining)) return;
    mining->ShowCountdownObj(show);
    show = !show;
    GlideHere();
}

}  // namespace gushwell
