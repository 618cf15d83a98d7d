#pragma once
// What actually makes sound. The audio system numbers each play of a source
// (a voice) and tells the backend when it starts, changes and stops; a voice
// is stopped exactly once.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace gw {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    virtual void SetLoop(uint64_t voice, bool loop) = 0;
};

}  // namespace gw
