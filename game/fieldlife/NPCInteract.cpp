#include "game/fieldlife/NPCInteract.h"

#include <glm/glm.hpp>

#include "engine/time/Random.h"
#include "engine/ui/Ui.h"
#include "game/camera/CameraManager.h"
#include "game/field/GameManager.h"
#include "game/foundation/SoundManager.h"

namespace gushwell {

namespace {
// Rotations this close count as equal; the bubble is left alone then.
constexpr float kSameRotation = 0.999999f;
}  // namespace

gw::GameObject* NPCInteract::Bubble() const {
    if (auto* renderer = bubleChatInteract.Get()) return renderer->gameObject();
    if (auto* anim = animInteract.Get()) return anim->gameObject();
    return nullptr;
}

void NPCInteract::Start() {
    worker = gameObject()->GetComponent<WorkerManager>();
    if (auto* bubble = Bubble()) rotateBubleCam = bubble->transform().rotation();
    if (randomWalk && worker) {
        walkInterval_ = gw::Random::Range(kMinWalkInterval, kMaxWalkInterval);
        invoker_.InvokeRepeating([this] { WalkingRandom(); }, kFirstWalkSeconds, walkInterval_);
    }
}

void NPCInteract::WalkingRandom() {
    auto* w = worker.Get();
    if (!w || posWalkTarget.empty()) return;
    const int pick = gw::Random::Range(0, static_cast<int>(posWalkTarget.size()));
    w->WalkToTarget(posWalkTarget[static_cast<size_t>(pick)], true, 0, false);
}

void NPCInteract::Update() {
    // The bubble faces the camera however the character turns.
    auto* bubble = Bubble();
    if (!bubble || !bubble->activeInHierarchy()) return;
    if (glm::dot(bubble->transform().rotation(), rotateBubleCam) <= kSameRotation)
        bubble->transform().SetRotation(rotateBubleCam);
}

void NPCInteract::OnPointerPress() {
    // The field's own test also counts a camera drag; outside a field, the UI's.
    auto* game = GameManager::instance.Get();
    if (game ? game->IsPointerOverUI() : gw::Ui::IsPointerOverUI()) return;
    SoundManager::Play(&SoundManager::human);
    auto* bubble = Bubble();
    if (bubble) bubble->transform().SetRotation(rotateBubleCam);
    if (auto* renderer = bubleChatInteract.Get(); renderer && !bubleChats.empty()) {
        const int pick = gw::Random::Range(0, static_cast<int>(bubleChats.size()));
        renderer->SetSprite(bubleChats[static_cast<size_t>(pick)]);
    }
    if (game && game->cam) game->cam->MoveCameraTo(transform().position());
    if (auto* anim = animInteract.Get()) {
        anim->gameObject()->SetActive(true);
        anim->Restart("in");
    }
}

}  // namespace gushwell
