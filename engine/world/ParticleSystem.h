#pragma once
// A particle effect, reduced to what game logic can observe: it plays, for
// `duration` seconds of scaled time unless it loops (a duration of 0 plays
// until stopped), and stops. Hiding the object stops it; playing it while the
// object is hidden does nothing. Play while playing starts it over.
#include <cstdint>

#include "engine/core/Component.h"

namespace gw {

class ParticleSystem : public Component {
public:
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;
    // Seconds since the last Play, while playing; 0 otherwise.
    double time() const;
    // Times Play took effect, for tests and dumps.
    int playCount() const { return playCount_; }

    double duration() const { return duration_; }
    void SetDuration(double seconds);  // at least 0
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void OnDisable() override { Stop(); }

private:
    double startTime_ = 0;
    double duration_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace gw
