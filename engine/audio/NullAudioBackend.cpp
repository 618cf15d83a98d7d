#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace gw {

NullAudioBackend::Voice* NullAudioBackend::Find(uint64_t voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void NullAudioBackend::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) {
    events_.push_back({Event::Kind::Play, voice, clip.name(), volume, loop});
    voices_.push_back({voice, clip.name(), volume, loop, true});
}

void NullAudioBackend::Stop(uint64_t voice) {
    auto* v = Find(voice);
    if (!v || !v->playing) return;
    v->playing = false;
    events_.push_back({Event::Kind::Stop, voice, v->clip, v->volume, v->loop});
}

void NullAudioBackend::SetVolume(uint64_t voice, float volume) {
    if (auto* v = Find(voice)) v->volume = volume;
}

void NullAudioBackend::SetLoop(uint64_t voice, bool loop) {
    if (auto* v = Find(voice)) v->loop = loop;
}

size_t NullAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == clip; }));
}

size_t NullAudioBackend::PlayingCount(std::string_view clip) const {
    return static_cast<size_t>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.playing && v.clip == clip; }));
}

void NullAudioBackend::Clear() {
    events_.clear();
    voices_.clear();
}

}  // namespace gw
