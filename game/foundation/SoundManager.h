#pragma once
// The long-lived sound service: background music, one-shot effect clips on
// throw-away sources, and a registry of other objects' looping sources that
// muting stops and unmuting plays again.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/LongLived.h"

namespace gushwell {

class SoundManager : public LongLived<SoundManager> {
public:
    using Clip = std::shared_ptr<const gw::AudioClip>;

    gw::Ref<gw::AudioSource> Backsound;
    Clip menu;
    Clip ingame;
    Clip ButtonMainGame, claim, alert, error, close, transitionIn, transitionOut, success, maintenance, repair, map,
        machine, human;
    bool musicIsMute = false;
    bool soundIsMute = false;
    std::vector<gw::Ref<gw::AudioSource>> playSoundsLoop;

    // Plays one of the service's clips when a service is published; the
    // usual call: SoundManager::Play(&SoundManager::alert).
    static void Play(Clip SoundManager::*clip);

    void Start() override;

    void SetBacksound(const std::string& clip);
    void PlaySound(const Clip& clip, bool loop);
    void PlaySound2(const Clip& clip, bool loop);
    gw::Task DestroyAfterPlay(gw::Ref<gw::AudioSource> source);
    void SetSoundMute(bool mute);
    void AddPlaysoundLoop(gw::AudioSource* soundLoop);
    void RemovePlaysoundLoop(gw::AudioSource* soundLoop);
    void StopAllSounds();
    void StopSounds(const Clip& clip);
    void DestroyObj();

private:
    void PlayAt(const Clip& clip, bool loop, float volume);
};

}  // namespace gushwell
