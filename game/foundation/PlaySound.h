#pragma once
// A sound emitter: plays its object's own audio source when the object
// starts, optionally as a loop that the sound service's mute setting governs.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace gushwell {

class PlaySound : public gw::Component {
public:
    gw::Ref<gw::AudioSource> sound;
    bool isPlayStart = true;
    bool isLoop = false;

    void Start() override;
    void OnDestroy() override;

    void PlayingSound(bool play);
    void PlayingSoundLoop();
    void StopSoundLoop();
};

}  // namespace gushwell
