#include "game/foundation/PlaySound.h"

#include "engine/core/GameObject.h"
#include "game/foundation/SoundManager.h"

namespace gushwell {

void PlaySound::Start() {
    sound = gameObject()->GetComponent<gw::AudioSource>();
    auto* source = sound.Get();
    auto* service = SoundManager::instance.Get();
    if (isLoop && source) {
        source->SetLoop(true);
        if (service) service->AddPlaysoundLoop(source);
    }
    if (isPlayStart && source && service && !service->soundIsMute) source->Play();
}

void PlaySound::OnDestroy() {
    // A destroyed emitter never stays in the registry.
    if (auto* service = SoundManager::instance.Get()) service->RemovePlaysoundLoop(sound.Get());
}

void PlaySound::PlayingSound(bool play) {
    auto* source = sound.Get();
    if (!source) return;
    if (play)
        source->Play();
    else
        source->Stop();
}

void PlaySound::PlayingSoundLoop() {
    auto* source = sound.Get();
    if (!source) return;
    source->SetLoop(true);
    if (auto* service = SoundManager::instance.Get()) service->AddPlaysoundLoop(source);
    source->Play();
}

void PlaySound::StopSoundLoop() {
    auto* source = sound.Get();
    if (auto* service = SoundManager::instance.Get()) service->RemovePlaysoundLoop(source);
    if (source) source->Stop();
}

}  // namespace gushwell
