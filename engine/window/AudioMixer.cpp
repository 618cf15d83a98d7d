/*
 * Keeps a flat list of voices; Mix adds each of them into the caller's buffer, moves its position
 * on and drops those that have finished.
 */
#include "engine/window/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {
// A NaN or infinite volume becomes silence, so it cannot spoil the sum of the other voices; 4 is
// the largest gain.
float Clean(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 4.0f) : 0.0f; }
}  // namespace

AudioMixer::Voice* AudioMixer::Find(uint64_t voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioMixer::Play(uint64_t voice, std::shared_ptr<const std::vector<float>> samples, uint64_t lengthFrames,
                      float volume, bool loop) {
    // An id names one voice at most: the old one goes first, even when the new samples are null or
    // empty.
    Stop(voice);
    if (!samples || samples->empty()) return;
    voices_.push_back({voice, std::move(samples), lengthFrames, 0, Clean(volume), loop});
    if (voices_.back().length == 0) voices_.back().length = voices_.back().samples->size();
}

void AudioMixer::Stop(uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVolume(uint64_t voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = Clean(volume);
}

void AudioMixer::SetLoop(uint64_t voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (auto& v : voices_) {
        const auto& s = *v.samples;
        for (size_t i = 0; i < frames; ++i) {
            if (!v.loop && v.played >= v.length) break;
            // Samples shorter than the length wrap round: with 100 samples and a length of 250,
            // position 120 reads sample 20.
            out[i] += s[v.played % s.size()] * v.volume;
            ++v.played;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.played >= v.length; });
    for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace gw
