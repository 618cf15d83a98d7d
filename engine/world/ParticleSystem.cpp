#include "engine/world/ParticleSystem.h"

#include <cmath>

#include "engine/time/Time.h"

namespace gw {

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startTime_ = Time::time();
    ++playCount_;
}

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    if (loop_ || duration_ <= 0) return true;
    return Time::time() - startTime_ < duration_ - 1e-9;
}

double ParticleSystem::time() const { return isPlaying() ? Time::time() - startTime_ : 0.0; }

void ParticleSystem::SetDuration(double seconds) {
    if (std::isfinite(seconds)) duration_ = std::max(0.0, seconds);
}

}  // namespace gw
