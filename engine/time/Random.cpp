#include "engine/time/Random.h"

#include <algorithm>

#include "engine/root/Engine.h"

namespace gw {

int DefaultRandomSource::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine_);
}

float DefaultRandomSource::RangeFloat(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const double u = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

int ScriptedRandomSource::RangeInt(int minInclusive, int maxExclusive) {
    if (ints_.empty()) return fallback_.RangeInt(minInclusive, maxExclusive);
    const int v = ints_.front();
    ints_.pop_front();
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

float ScriptedRandomSource::RangeFloat(float minInclusive, float maxInclusive) {
    if (floats_.empty()) return fallback_.RangeFloat(minInclusive, maxInclusive);
    const float v = floats_.front();
    floats_.pop_front();
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::clamp(v, minInclusive, maxInclusive);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Engine::Current().random().RangeInt(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Engine::Current().random().RangeFloat(minInclusive, maxInclusive);
}

}  // namespace gw
