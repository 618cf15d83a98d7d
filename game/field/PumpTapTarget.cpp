/*
 * Finds the pump above a tap target, decides whether a tap counts, and moves the camera to the
 * target.
 */
#include "game/field/PumpTapTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraManager.h"
#include "game/field/GameManager.h"
#include "game/foundation/SoundManager.h"

namespace gushwell {

MachineManager* PumpTapTarget::FindPump(const gw::Component& target) {
    return target.gameObject()->GetComponentInParent<MachineManager>();
}

bool PumpTapTarget::Admit(const MachineManager* pump, std::optional<MachineManager::StateMine> required) {
    if (!pump) return false;
    // An empty required state admits the pump in whatever state it is.
    if (required && pump->GetStateNow() != *required) return false;
    auto* game = GameManager::instance.Get();
    // Without a GameManager the UI layer is asked directly, so the test still holds.
    if (game ? game->IsPointerOverUI() : gw::Ui::IsPointerOverUI()) return false;
    SoundManager::Play(&SoundManager::ButtonMainGame);
    return true;
}

void PumpTapTarget::GlideHere() const {
    auto* game = GameManager::instance.Get();
    if (game && game->cam) game->cam->MoveCameraTo(transform().position());
}

}  // namespace gushwell
