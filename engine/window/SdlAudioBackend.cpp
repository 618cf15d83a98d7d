#include "engine/window/SdlAudioBackend.h"

#include <alsa/asoundlib.h>

#include <cmath>

#include "engine/window/ToneSynth.h"

namespace gw {
namespace {

// ALSA writes its own complaints (no card, no default device) straight to
// standard error, past SDL; the warning of ours says what failed instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Before SDL's audio starts: ALSA silenced, and the sound servers tried
// before raw ALSA (a driver the player names in SDL_AUDIODRIVER wins).
uint32_t PrepareAudio() {
    snd_lib_error_set_handler(&QuietAlsa);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,alsa", SDL_HINT_DEFAULT);
    return SDL_INIT_AUDIO;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : runtime_(PrepareAudio()) {
    if (!runtime_.ok()) {
        error_ = runtime_.error();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to what the device takes; the mixer always works in mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

std::shared_ptr<const std::vector<float>> SdlAudioBackend::Tone(const AudioClip& clip) {
    auto& tone = tones_[clip.name()];
    if (!tone) tone = std::make_shared<const std::vector<float>>(ToneSynth::Generate(clip.name(), clip.length(), kSampleRate));
    return tone;
}

void SdlAudioBackend::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) {
    if (device_ == 0) return;
    auto tone = Tone(clip);  // made outside the lock: the device thread never waits for it
    const auto length = static_cast<uint64_t>(std::llround(clip.length() * kSampleRate));
    SDL_LockAudioDevice(device_);
    mixer_.Play(voice, std::move(tone), length, volume, loop);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Stop(uint64_t voice) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetVolume(uint64_t voice, float volume) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetVolume(voice, volume);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetLoop(uint64_t voice, bool loop) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetLoop(voice, loop);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace gw
