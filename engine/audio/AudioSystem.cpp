#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Trace.h"
#include "engine/root/Engine.h"

namespace gw {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem* AudioSystem::Install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    if (auto* existing = engine.GetSystem<AudioSystem>()) return existing;
    return engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

AudioSystem* AudioSystem::Current() {
    auto* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) {
    auto* system = Current();
    return system ? system->clips().Find(name) : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    for (const auto& v : voices_) backend_->Stop(v.id);
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    for (const auto& v : voices_)
        if (auto* source = v.source.Get(); source && source->clip())
            backend_->Play(v.id, *source->clip(), source->volume(), source->loop());
}

uint64_t AudioSystem::StartVoice(AudioSource& source) {
    const uint64_t id = nextVoice_++;
    voices_.push_back({id, Ref<AudioSource>(&source)});
    Trace::Emit("sound", source.clip()->name());
    backend_->Play(id, *source.clip(), source.volume(), source.loop());
    return id;
}

void AudioSystem::StopVoice(uint64_t voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    voices_.erase(it);
    backend_->Stop(voice);
}

void AudioSystem::SetVoiceVolume(uint64_t voice, float volume) { backend_->SetVolume(voice, volume); }
void AudioSystem::SetVoiceLoop(uint64_t voice, bool loop) { backend_->SetLoop(voice, loop); }

void AudioSystem::Advance() {
    std::vector<uint64_t> ended;
    std::vector<Ref<AudioSource>> finished;
    for (const auto& v : voices_) {
        auto* source = v.source.Get();
        if (!source)
            ended.push_back(v.id);
        else if (!source->isPlaying())
            finished.push_back(v.source);
    }
    for (auto id : ended) StopVoice(id);
    for (auto& ref : finished)
        if (auto* source = ref.Get()) source->Settle();
}

}  // namespace gw
