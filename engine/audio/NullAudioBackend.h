#pragma once
// A silent backend that records what played, for tests and headless runs:
// every start and stop in order, and one entry a voice with its settings as
// last set.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace gw {

class NullAudioBackend : public AudioBackend {
public:
    struct Event {
        enum class Kind { Play, Stop };
        Kind kind = Kind::Play;
        uint64_t voice = 0;
        std::string clip;
        float volume = 1;  // at that moment
        bool loop = false;
    };
    struct Voice {
        uint64_t id = 0;
        std::string clip;
        float volume = 1;
        bool loop = false;
        bool playing = true;
    };

    void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;
    void SetLoop(uint64_t voice, bool loop) override;

    const std::vector<Event>& events() const { return events_; }
    const std::vector<Voice>& voices() const { return voices_; }
    // Times the clip was started.
    size_t PlayCount(std::string_view clip) const;
    // Voices of the clip playing now.
    size_t PlayingCount(std::string_view clip) const;
    void Clear();

private:
    Voice* Find(uint64_t voice);

    std::vector<Event> events_;
    std::vector<Voice> voices_;
};

}  // namespace gw
