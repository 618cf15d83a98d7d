#pragma once
// Mixes the voices now playing into one mono stream: each voice repeats its
// samples until the clip's length has played (for ever while it loops), at
// its volume; the sum is kept in -1..1. Not thread-safe by itself: the SDL
// backend calls it under its device lock.
#include <cstdint>
#include <memory>
#include <vector>

namespace gw {

class AudioMixer {
public:
    // `lengthFrames` is the clip's length in samples (0 plays the samples once).
    void Play(uint64_t voice, std::shared_ptr<const std::vector<float>> samples, uint64_t lengthFrames, float volume,
              bool loop);
    void Stop(uint64_t voice);
    void SetVolume(uint64_t voice, float volume);
    void SetLoop(uint64_t voice, bool loop);

    // Writes `frames` samples to `out`, replacing what was there.
    void Mix(float* out, size_t frames);
    size_t playingCount() const { return voices_.size(); }

private:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const std::vector<float>> samples;
        uint64_t length = 0;
        uint64_t played = 0;
        float volume = 1;
        bool loop = false;
    };
    Voice* Find(uint64_t voice);
    std::vector<Voice> voices_;
};

}  // namespace gw
