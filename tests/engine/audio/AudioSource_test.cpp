#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"

using namespace gw;
using Kind = NullAudioBackend::Event::Kind;

namespace {

struct AudioScene {
    TestDriver driver;
    NullAudioBackend* backend = nullptr;
    AudioSystem* audio = nullptr;
    std::shared_ptr<const AudioClip> claim;  // 1.5 s

    AudioScene() {
        auto b = std::make_unique<NullAudioBackend>();
        backend = b.get();
        audio = AudioSystem::Install(driver.engine(), std::move(b));
        claim = audio->clips().Register("claim", 1.5);
    }
    AudioSource* Source(const std::string& name = "Sound") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
    std::vector<std::pair<Kind, std::string>> Events() const {
        std::vector<std::pair<Kind, std::string>> out;
        for (const auto& e : backend->events()) out.emplace_back(e.kind, e.clip);
        return out;
    }
};

TEST(AudioSource, OneShotEndsAfterItsClipsLengthOfScaledTime) {
    AudioScene s;
    auto* src = s.Source();
    src->SetClip(s.claim);
    src->Play();
    src->SetLoop(false);
    src->SetVolume(0.8f);  // the order a sound service uses: play, then loop and volume
    EXPECT_TRUE(src->isPlaying());
    ASSERT_EQ(s.backend->voices().size(), 1u);
    EXPECT_EQ(s.backend->voices()[0].clip, "claim");
    EXPECT_FLOAT_EQ(s.backend->voices()[0].volume, 0.8f);
    EXPECT_FALSE(s.backend->voices()[0].loop);

    s.driver.Advance(1.4);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 1.4, 1e-6);
    Engine::Current().timeState().timeScale = 0;
    s.driver.Advance(3);
    EXPECT_TRUE(src->isPlaying()) << "frozen time holds the sound";
    Engine::Current().timeState().timeScale = 1;
    s.driver.Advance(0.1);
    EXPECT_FALSE(src->isPlaying()) << "ended after 1.5 s";
    EXPECT_EQ(s.Events(), (std::vector<std::pair<Kind, std::string>>{{Kind::Play, "claim"}, {Kind::Stop, "claim"}}))
        << "the backend hears of the end in that frame";
    EXPECT_EQ(s.audio->voiceCount(), 0u);
    src->Stop();
    EXPECT_EQ(s.backend->events().size(), 2u) << "a voice stops once";
}

TEST(AudioSource, LoopsPlayOnUntilStoppedAndALoopTurnedOffFinishesItsPass) {
    AudioScene s;
    auto* src = s.Source();
    src->SetClip(s.claim);
    src->SetLoop(true);
    src->Play();
    s.driver.Advance(4.0);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 1.0, 1e-6) << "third pass, 1 s in";
    src->SetLoop(false);
    EXPECT_FALSE(s.backend->voices()[0].loop);
    s.driver.Advance(0.45);
    EXPECT_TRUE(src->isPlaying());
    s.driver.Advance(0.05);
    EXPECT_FALSE(src->isPlaying()) << "at the end of the pass it was in";

    src->SetLoop(true);
    EXPECT_FALSE(src->isPlaying()) << "an ended sound does not come back by looping";
    src->Play();
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(s.backend->PlayingCount("claim"), 0u);
}

TEST(AudioSource, PlayRestartsAndEachPlayIsItsOwnVoice) {
    AudioScene s;
    auto* a = s.Source("A");
    auto* b = s.Source("B");
    a->SetClip(s.claim);
    b->SetClip(s.claim);
    a->Play();
    b->Play();
    EXPECT_EQ(s.backend->PlayingCount("claim"), 2u) << "overlapping sounds";
    s.driver.Advance(1.0);
    a->Play();
    EXPECT_EQ(s.backend->PlayCount("claim"), 3u);
    EXPECT_EQ(s.backend->PlayingCount("claim"), 2u) << "the restart stopped a's first voice";
    s.driver.Advance(0.5);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(a->isPlaying()) << "restarted from its start";

    auto other = s.audio->clips().Register("alert", 2);
    a->SetClip(other);
    EXPECT_FALSE(a->isPlaying()) << "a new clip stops the old one";
}

TEST(AudioSource, HiddenDestroyedOrClipLessSourcesMakeNoSound) {
    AudioScene s;
    CapturingLogSink log;
    auto* src = s.Source();
    src->Play();
    EXPECT_FALSE(src->isPlaying()) << "no clip";

    src->SetClip(s.claim);
    src->SetLoop(true);
    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying()) << "hiding stops it";
    src->Play();
    src->Play();
    EXPECT_FALSE(src->isPlaying()) << "a hidden source does not play";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    src->gameObject()->SetActive(true);
    src->Play();
    Destroy(src->gameObject());
    s.driver.Frames(1);
    EXPECT_EQ(s.backend->PlayingCount("claim"), 0u) << "destroying stops it";
    EXPECT_EQ(s.audio->voiceCount(), 0u);

    auto* loud = s.Source();
    loud->SetVolume(1.2f);
    EXPECT_FLOAT_EQ(loud->volume(), 1.0f);
    loud->SetVolume(-1);
    EXPECT_FLOAT_EQ(loud->volume(), 0.0f);
    loud->SetVolume(NAN);
    EXPECT_FLOAT_EQ(loud->volume(), 0.0f);
}

TEST(AudioSource, WithoutAnAudioSystemSourcesKeepTimeSilently) {
    TestDriver driver;
    auto* src = GameObject::Create("Sound")->AddComponent<AudioSource>();
    src->SetClip(std::make_shared<AudioClip>("tick", 0.5));
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    driver.Advance(0.5);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    EXPECT_EQ(AudioSystem::FindClip("tick"), nullptr);
}

TEST(AudioClipTable, LooksClipsUpByNameAndReportsAMissingOneOnce) {
    AudioScene s;
    CapturingLogSink log;
    EXPECT_EQ(AudioSystem::FindClip("claim"), s.claim);
    EXPECT_EQ(s.audio->clips().Find("nope"), nullptr);
    EXPECT_EQ(s.audio->clips().Find("nope"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("nope"));

    EXPECT_EQ(s.audio->clips().LoadJson(R"({"Menu": 95.5, "bad": "long", "neg": -2, "claim": 2})"), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "the entry without a number";
    EXPECT_DOUBLE_EQ(AudioSystem::FindClip("Menu")->length(), 95.5);
    EXPECT_DOUBLE_EQ(AudioSystem::FindClip("neg")->length(), 0.0);
    EXPECT_DOUBLE_EQ(AudioSystem::FindClip("claim")->length(), 2.0) << "replaced";
    EXPECT_EQ(s.audio->clips().LoadJson("[1, 2"), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    auto* src = s.Source();
    src->SetClip(AudioSystem::FindClip("neg"));
    src->Play();
    EXPECT_FALSE(src->isPlaying()) << "a clip of length 0 ends at once";
}

TEST(AudioSystem, InstallingTwiceKeepsTheFirstSystem) {
    AudioScene s;
    EXPECT_EQ(AudioSystem::Install(s.driver.engine()), s.audio);
    EXPECT_EQ(&s.audio->backend(), s.backend);
}

// A backend opened late (the window's sound device) takes over the voices
// that are playing.
TEST(AudioSource, ALateBackendTakesOverThePlayingVoices) {
    AudioScene s;
    auto* music = s.Source("Music");
    music->SetClip(s.claim);
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->Play();
    auto* ended = s.Source("Ended");
    ended->SetClip(s.claim);
    ended->Play();
    ended->Stop();
    auto late = std::make_unique<NullAudioBackend>();
    auto* next = late.get();
    s.audio->SetBackend(std::move(late));  // the old one is let go
    ASSERT_EQ(next->voices().size(), 1u) << "only the voice still playing moves";
    EXPECT_TRUE(next->voices()[0].loop);
    EXPECT_FLOAT_EQ(next->voices()[0].volume, 0.5f);
    music->Stop();
    EXPECT_EQ(next->PlayingCount("claim"), 0u) << "it stops on the new backend";
    s.audio->SetBackend(nullptr);  // a null backend then, never a missing one
    music->Play();
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
