#pragma once
// Stand-in recordings: a clip that has no recording sounds as a short tone
// made from its name, so every clip is heard and told apart. A clip longer
// than a few seconds (music) gets a soft melody that repeats; a shorter one
// (an effect) one to three notes at its start and silence after.
#include <memory>
#include <string_view>
#include <vector>

namespace gw {

class ToneSynth {
public:
    static constexpr double kMusicFrom = 5.0;      // seconds
    static constexpr double kPhraseSeconds = 4.0;  // a melody's repeat

    // Mono samples in -1..1 at `sampleRate`: the part that repeats for the
    // whole clip (a music phrase), or the whole effect.
    static std::vector<float> Generate(std::string_view clipName, double clipSeconds, int sampleRate);
};

}  // namespace gw
