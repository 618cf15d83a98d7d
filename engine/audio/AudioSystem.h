#pragma once
// The engine's sound: the clip table, the backend that plays, and the voices
// of the sources now playing. In the frame's advance phase it stops the voices
// of sources whose clip has run out, so the backend hears of every end. Not
// part of an engine by default: Install adds it.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipTable.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace gw {

class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
public:
    // Without a backend, a NullAudioBackend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);

    // Adds the system to the engine once (a second call keeps the first
    // system and its backend); returns it.
    static AudioSystem* Install(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
    // The current engine's, or nullptr.
    static AudioSystem* Current();
    // A clip of the current engine's table; nullptr without a system or clip.
    static std::shared_ptr<const AudioClip> FindClip(std::string_view name);

    AudioBackend& backend() { return *backend_; }
    // Hands the sound to another backend (one opened later, such as the
    // window's sound device); nullptr means a NullAudioBackend. The voices
    // now playing stop on the old one and start again on the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioClipTable& clips() { return clips_; }
    size_t voiceCount() const { return voices_.size(); }

    void Advance() override;

private:
    friend class AudioSource;
    uint64_t StartVoice(AudioSource& source);
    void StopVoice(uint64_t voice);
    void SetVoiceVolume(uint64_t voice, float volume);
    void SetVoiceLoop(uint64_t voice, bool loop);

    struct Voice {
        uint64_t id;
        Ref<AudioSource> source;
    };
    std::unique_ptr<AudioBackend> backend_;
    AudioClipTable clips_;
    std::vector<Voice> voices_;
    uint64_t nextVoice_ = 1;
};

}  // namespace gw
