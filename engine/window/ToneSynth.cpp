#include "engine/window/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gw {
namespace {

uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A major pentatonic scale over two octaves from A3: any pick sounds in tune.
double Note(uint32_t step) {
    static constexpr int kSemitones[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    return 220.0 * std::pow(2.0, kSemitones[step % 10] / 12.0);
}

void AddNote(std::vector<float>& out, int rate, double start, double seconds, double hz, float level, bool soft) {
    const size_t from = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>(seconds * rate);
    const double attack = soft ? 0.04 : 0.005;
    for (size_t i = 0; i < count && from + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // A quick attack and an exponential fall keep every note free of clicks.
        const double env = std::min(1.0, t / attack) * std::exp(-t * (soft ? 2.5 : 9.0)) *
                           std::min(1.0, (seconds - t) / 0.01);
        const double phase = 2.0 * M_PI * hz * t;
        // A little of the octave above gives the tone a colour beyond a bare sine.
        const double v = std::sin(phase) + 0.3 * std::sin(2.0 * phase);
        out[from + i] += static_cast<float>(v * env * level / 1.3);
    }
}

}  // namespace

std::vector<float> ToneSynth::Generate(std::string_view clipName, double clipSeconds, int sampleRate) {
    if (sampleRate <= 0) return {};
    if (!std::isfinite(clipSeconds) || clipSeconds < 0) clipSeconds = 0;
    const uint32_t h = Hash(clipName);
    if (clipSeconds >= kMusicFrom) {
        // Eight soft notes a phrase, picked from the name.
        std::vector<float> out(static_cast<size_t>(kPhraseSeconds * sampleRate), 0.0f);
        const double beat = kPhraseSeconds / 8;
        for (uint32_t i = 0; i < 8; ++i) {
            const uint32_t step = (h >> ((i * 3) % 29)) + i * ((h & 3) + 1);
            AddNote(out, sampleRate, i * beat, beat * 1.5, Note(step) / 2, 0.18f, true);
        }
        return out;
    }
    // Effects: one to three notes, rising or falling, from the name.
    const double length = std::clamp(clipSeconds, 0.05, kMusicFrom);
    std::vector<float> out(static_cast<size_t>(length * sampleRate), 0.0f);
    const int notes = 1 + static_cast<int>(h % 3);
    const bool rising = (h >> 8) & 1;
    const double noteSeconds = std::min(0.12, length / notes);
    for (int i = 0; i < notes; ++i) {
        const uint32_t base = (h >> 12) % 6;
        const uint32_t step = rising ? base + static_cast<uint32_t>(i) * 2 : base + static_cast<uint32_t>(notes - i) * 2;
        AddNote(out, sampleRate, i * noteSeconds, noteSeconds, Note(step) * 2, 0.5f, false);
    }
    return out;
}

}  // namespace gw
