#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/window/AudioMixer.h"
#include "engine/window/SdlAudioBackend.h"
#include "engine/window/ToneSynth.h"

using namespace gw;

namespace {

constexpr int kRate = 8000;

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST(ToneSynth, EveryClipSoundsAudiblyWithinRangeAndClipsAreToldApart) {
    const struct {
        const char* name;
        double seconds;
        size_t samples;
    } clips[] = {
        {"ButtonMainGame", 0.25, 2000}, {"claim", 1.2, 9600}, {"alert", 0.8, 6400},
        {"Menu", 96, static_cast<size_t>(ToneSynth::kPhraseSeconds * kRate)},  // music repeats a phrase
        {"x", 0, 400},                                                         // a clip of no length still clicks
    };
    std::vector<std::vector<float>> tones;
    for (const auto& c : clips) {
        const auto t = ToneSynth::Generate(c.name, c.seconds, kRate);
        EXPECT_EQ(t.size(), c.samples) << c.name;
        EXPECT_GT(Peak(t), 0.05f) << c.name;
        EXPECT_LE(Peak(t), 1.0f) << c.name;
        tones.push_back(t);
    }
    EXPECT_NE(tones[0], ToneSynth::Generate("close", 0.25, kRate)) << "two effects of one length differ";
    EXPECT_EQ(tones[1], ToneSynth::Generate("claim", 1.2, kRate)) << "a clip always sounds the same";
    // An effect is a short sound: quiet after its notes.
    EXPECT_LT(Peak(tones[1], 6000), 0.01f);
    EXPECT_TRUE(ToneSynth::Generate("bad", std::nan(""), kRate).size() > 0);
    EXPECT_TRUE(ToneSynth::Generate("bad", 1, 0).empty());
}

TEST(AudioMixer, MixesVoicesAtTheirVolumesUntilTheirClipEndsOrForEverWhileLooping) {
    AudioMixer mixer;
    auto ones = std::make_shared<const std::vector<float>>(4, 1.0f);
    mixer.Play(1, ones, 6, 0.25f, false);  // six samples: the four, then two repeated
    mixer.Play(2, ones, 4, 0.5f, true);
    std::vector<float> out(8);
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(out, (std::vector<float>{0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.5f, 0.5f}));
    EXPECT_EQ(mixer.playingCount(), 1u);  // the first has ended

    mixer.SetVolume(2, 3.0f);  // louder than full is kept to full in the sum
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out[0], 1.0f);
    mixer.SetLoop(2, false);  // stops at the end of its clip length from the start
    mixer.Mix(out.data(), 8);
    EXPECT_EQ(mixer.playingCount(), 0u);

    mixer.Play(3, ones, 0, 1.0f, true);
    mixer.SetVolume(3, std::nanf(""));  // a broken volume is silence, not noise
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out[0], 0.0f);
    mixer.Stop(3);
    mixer.Stop(99);  // an unknown voice is no fault
    mixer.Play(4, nullptr, 10, 1, false);
    mixer.Play(5, std::make_shared<const std::vector<float>>(), 10, 1, false);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

}  // namespace

namespace {

// SDL's "disk" audio driver writes what the device would play to a file,
// in real time: the backend's whole path, from Play to the device, heard.
TEST(SdlAudioBackend, PlaysTheMixedTonesThroughTheAudioDevice) {
    const std::string file = testing::TempDir() + "/gw-audio-" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    {
        SdlAudioBackend backend;
        ASSERT_TRUE(backend.ok()) << backend.error();
        backend.Play(1, AudioClip("claim", 1.2), 0.8f, false);
        backend.SetVolume(1, 1.0f);
        SDL_Delay(300);
        backend.Stop(1);
        backend.Stop(1);  // twice is no fault
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    ASSERT_GT(bytes.size(), 4000u);
    // Some sample is clearly not silence, whatever format the device took.
    bool heard = false;
    for (char b : bytes) heard = heard || (b != 0 && b != static_cast<char>(0x80) && b != static_cast<char>(0x7f));
    EXPECT_TRUE(heard);
}

}  // namespace
