#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace gw {
namespace {
constexpr double kSlack = 1e-9;
}

double AudioSource::Elapsed() const { return Time::time() - startTime_; }

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    return loop_ || Elapsed() < clip_->length() - kSlack;
}

double AudioSource::time() const {
    if (!isPlaying()) return 0;
    const double length = clip_->length();
    return length > 0 ? std::fmod(Elapsed(), length) : 0.0;
}

void AudioSource::Settle() {
    if (playing_ && !isPlaying()) Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    Settle();
    if (loop == loop_) return;
    if (playing_ && !loop && clip_->length() > 0)
        startTime_ = Time::time() - std::fmod(Elapsed(), clip_->length());  // finish this pass
    loop_ = loop;
    if (playing_ && system_) system_->SetVoiceLoop(voice_, loop_);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Settle();
    if (playing_ && system_) system_->SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        if (!warnedInactive_) Log::Warning("audio source on " + gameObject()->Path() + " is not active; cannot play");
        warnedInactive_ = true;
        return;
    }
    Stop();
    playing_ = true;
    startTime_ = Time::time();
    system_ = AudioSystem::Current();
    voice_ = system_ ? system_->StartVoice(*this) : 0;
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (system_) system_->StopVoice(voice_);
    system_ = nullptr;
    voice_ = 0;
}

void AudioSource::OnDisable() { Stop(); }

AudioSource::~AudioSource() {
    // Normally stopped by OnDisable already.
    if (playing_ && system_) system_->StopVoice(voice_);
}

}  // namespace gw
