#pragma once
// Sound through SDL audio: the playing voices mixed (AudioMixer) on the
// device's own thread, each clip sounding as its generated tone (ToneSynth),
// made once per clip name. What the game mutes it simply does not play or
// stops, so the backend needs no mute of its own. The device is looked for
// on PipeWire, then PulseAudio, then ALSA, whose own error lines are kept
// quiet: without a sound card the caller's one warning says so.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioBackend.h"
#include "engine/window/AudioMixer.h"
#include "engine/window/SdlRuntime.h"

namespace gw {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;

    SdlAudioBackend();
    ~SdlAudioBackend() override;

    // False when no audio device could be opened; error() says why.
    bool ok() const { return device_ != 0; }
    const std::string& error() const { return error_; }

    void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;
    void SetLoop(uint64_t voice, bool loop) override;

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    std::shared_ptr<const std::vector<float>> Tone(const AudioClip& clip);

    SdlRuntime runtime_;
    SDL_AudioDeviceID device_ = 0;
    AudioMixer mixer_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> tones_;
    std::string error_;
};

}  // namespace gw
