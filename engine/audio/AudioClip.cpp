#include "engine/audio/AudioClip.h"

#include <cmath>

namespace gw {

AudioClip::AudioClip(std::string name, double lengthSeconds)
    : name_(std::move(name)), length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0) {}

}  // namespace gw
