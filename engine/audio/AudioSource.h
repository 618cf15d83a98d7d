#pragma once
// Plays one clip at a time. Playback runs on scaled time, like the game logic
// that times its one-shots: a source that does not loop stops by itself once
// its clip's length has passed (in the first frame at or past it), and a
// frozen time scale holds it. Play restarts the clip from its start. Hiding
// or destroying the object stops it; playing it while the object is hidden
// does nothing (logged once). Sound is made by the engine's AudioSystem; with
// none installed a source still keeps time, silently.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace gw {

class AudioSystem;

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    // Turning the loop off lets the current pass end.
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // Kept in 0..1; a non-finite value is ignored.
    void SetVolume(float volume);

    // Without a clip, nothing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the current pass of the clip; 0 when not playing.
    double time() const;

    void OnDisable() override;
    ~AudioSource() override;

private:
    friend class AudioSystem;
    double Elapsed() const;
    // Ends a play whose clip has run out, so that state matches isPlaying.
    void Settle();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    double startTime_ = 0;
    uint64_t voice_ = 0;
    AudioSystem* system_ = nullptr;
    bool warnedInactive_ = false;
};

}  // namespace gw
