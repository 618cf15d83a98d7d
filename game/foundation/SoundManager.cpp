#include "game/foundation/SoundManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"

namespace gushwell {

void SoundManager::Play(Clip SoundManager::*clip) {
    if (auto* s = instance.Get()) s->PlaySound(s->*clip, false);
}

void SoundManager::Start() {
    // The long-lived rule, on the first frame.
    if (!Claim()) return;
    musicIsMute = gw::PlayerPrefs::GetInt("musicMute") == 1;
    soundIsMute = gw::PlayerPrefs::GetInt("soundMute") == 1;
    SetBacksound("Menu");
}

void SoundManager::SetBacksound(const std::string& clip) {
    Clip chosen;
    if (clip == "Menu")
        chosen = menu;
    else if (clip == "InGame")
        chosen = ingame;
    else
        return;
    auto* source = Backsound.Get();
    if (!source) return;
    source->SetClip(chosen);
    if (!musicIsMute) source->Play();
}

void SoundManager::PlaySound(const Clip& clip, bool loop) { PlayAt(clip, loop, 0.8f); }

void SoundManager::PlaySound2(const Clip& clip, bool loop) { PlayAt(clip, loop, 1.2f); }

void SoundManager::PlayAt(const Clip& clip, bool loop, float volume) {
    if (!clip || soundIsMute) return;
    // On the service's own object, so the sound outlives the scene that asked for it.
    auto* source = gameObject()->AddComponent<gw::AudioSource>();
    source->SetClip(clip);
    source->Play();
    source->SetLoop(loop);
    source->SetVolume(volume);
    if (!loop) StartTask(DestroyAfterPlay(gw::Ref<gw::AudioSource>(source)));
}

gw::Task SoundManager::DestroyAfterPlay(gw::Ref<gw::AudioSource> source) {
    const double length = source && source->clip() ? source->clip()->length() : 0.0;
    co_await gw::WaitForSeconds(length);
    if (auto* s = source.Get()) gw::Destroy(s);
}

void SoundManager::SetSoundMute(bool mute) {
    soundIsMute = mute;
    // Sources of unloaded scenes are dropped, not played.
    std::erase_if(playSoundsLoop, [](const auto& ref) { return !ref; });
    for (auto& ref : playSoundsLoop) {
        if (mute)
            ref->Stop();
        else
            ref->Play();
    }
}

void SoundManager::AddPlaysoundLoop(gw::AudioSource* soundLoop) {
    if (!soundLoop) return;
    for (const auto& ref : playSoundsLoop)
        if (ref.Is(soundLoop)) return;
    playSoundsLoop.emplace_back(soundLoop);
}

void SoundManager::RemovePlaysoundLoop(gw::AudioSource* soundLoop) {
    std::erase_if(playSoundsLoop, [&](const auto& ref) { return ref.Is(soundLoop); });
}

void SoundManager::StopAllSounds() {
    for (auto* source : gameObject()->GetComponents<gw::AudioSource>()) gw::Destroy(source);
}

void SoundManager::StopSounds(const Clip& clip) {
    for (auto* source : gameObject()->GetComponents<gw::AudioSource>())
        if (source->clip() == clip) gw::Destroy(source);
}

void SoundManager::DestroyObj() { gw::Destroy(gameObject()); }

}  // namespace gushwell
