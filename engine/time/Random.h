#pragma once
// Random numbers of the current engine, injectable for tests. Integer ranges
// exclude the upper bound; float ranges include both bounds.
#include <cstdint>
#include <deque>
#include <random>

namespace gw {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int RangeInt(int minInclusive, int maxExclusive) = 0;
    virtual float RangeFloat(float minInclusive, float maxInclusive) = 0;
};

class DefaultRandomSource : public RandomSource {
public:
    explicit DefaultRandomSource(uint32_t seed = std::random_device{}()) : engine_(seed) {}
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;

private:
    std::mt19937 engine_;
};

// Hands out queued values (clamped into the asked range), then falls back to
// a seeded generator; for tests that need a known draw.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(uint32_t seed = 1) : fallback_(seed) {}
    void QueueInt(int value) { ints_.push_back(value); }
    void QueueFloat(float value) { floats_.push_back(value); }
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    DefaultRandomSource fallback_;
};

class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value() { return Range(0.0f, 1.0f); }
};

}  // namespace gw
