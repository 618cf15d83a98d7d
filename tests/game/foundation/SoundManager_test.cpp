#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/app/QualitySettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/platform/Preferences.h"
#include "game/foundation/PlaySound.h"
#include "game/foundation/QualityControl.h"
#include "game/foundation/SoundAssets.h"
#include "game/foundation/SoundManager.h"

using namespace gushwell;

namespace {

struct SoundTest : ::testing::Test {
    gw::TestDriver driver;
    gw::NullAudioBackend* backend = nullptr;

    SoundTest() {
        auto b = std::make_unique<gw::NullAudioBackend>();
        backend = b.get();
        gw::InstallAppServices(driver.engine());
        SoundAssets::Register(gw::AudioSystem::Install(driver.engine(), std::move(b))->clips());
    }

    SoundManager* Service() {
        SoundAssets::BuildService();
        driver.Frames(1);
        return SoundManager::instance.Get();
    }

    // An emitter object with its own looping source.
    PlaySound* Emitter(bool loop, bool playStart = true, const char* clip = "machine") {
        auto* object = gw::GameObject::Create("Emitter");
        object->AddComponent<gw::AudioSource>()->SetClip(gw::AudioSystem::FindClip(clip));
        auto* emitter = object->AddComponent<PlaySound>();
        emitter->isLoop = loop;
        emitter->isPlayStart = playStart;
        return emitter;
    }

    size_t Sources(SoundManager* s) { return s->gameObject()->GetComponents<gw::AudioSource>().size(); }
};

TEST_F(SoundTest, StartsTheMenuMusicAndKeepsOneServiceAlive) {
    auto* first = Service();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(backend->PlayingCount("Menu"), 1u);
    EXPECT_TRUE(first->gameObject()->IsPersistent());
    SoundAssets::BuildService();
    driver.Frames(2);
    EXPECT_EQ(SoundManager::instance.Get(), first);
    EXPECT_EQ(gw::CountObjectsOfType<SoundManager>(), 1u);
    first->DestroyObj();
    driver.Frames(1);
    EXPECT_FALSE(SoundManager::instance);
    SoundManager::Play(&SoundManager::alert);  // nobody to play it: nothing, no crash
}

TEST_F(SoundTest, MusicMutedSelectsWithoutPlayingAndUnknownNamesChangeNothing) {
    gw::PlayerPrefs::SetInt("musicMute", 1);
    auto* s = Service();
    EXPECT_EQ(s->Backsound->clip(), s->menu);
    EXPECT_FALSE(s->Backsound->isPlaying());
    s->SetBacksound("InGame");
    EXPECT_EQ(s->Backsound->clip(), s->ingame);
    EXPECT_FALSE(s->Backsound->isPlaying());
    s->SetBacksound("Boss");
    EXPECT_EQ(s->Backsound->clip(), s->ingame);
}

TEST_F(SoundTest, OverlappingOneShotsEachGoAfterTheirLength) {
    auto* s = Service();
    const size_t base = Sources(s);
    for (int i = 0; i < 10; ++i) {
        SoundManager::Play(&SoundManager::maintenance);  // 1.5 s
        driver.Advance(0.05);
    }
    EXPECT_EQ(Sources(s), base + 10);
    EXPECT_EQ(backend->PlayCount("maintenance"), 10u);
    for (const auto& v : backend->voices())
        if (v.clip == "maintenance") {
            EXPECT_FLOAT_EQ(v.volume, 0.8f);
        }
    driver.Advance(1.5 - 0.5);
    EXPECT_GT(Sources(s), base);
    EXPECT_LT(Sources(s), base + 10) << "the earliest are gone first";
    driver.Advance(0.6);
    EXPECT_EQ(Sources(s), base);
}

TEST_F(SoundTest, MutedAtStartLoopsWaitForTheUnmuteAndOneShotsAreSilent) {
    gw::PlayerPrefs::SetInt("soundMute", 1);
    auto* s = Service();
    SoundManager::Play(&SoundManager::claim);
    auto* loop = Emitter(true);
    auto* once = Emitter(false, true, "human");
    driver.Frames(1);
    EXPECT_EQ(backend->PlayCount("claim"), 0u);
    EXPECT_FALSE(loop->sound->isPlaying());
    EXPECT_FALSE(once->sound->isPlaying());
    s->SetSoundMute(false);
    EXPECT_TRUE(loop->sound->isPlaying());
    EXPECT_FALSE(once->sound->isPlaying()) << "an emitter that does not loop is not registered";
    s->SetSoundMute(true);
    EXPECT_FALSE(loop->sound->isPlaying());
}

TEST_F(SoundTest, PlayingSoundLoopPlaysWhileMutedAndTheNextMuteStopsIt) {
    gw::PlayerPrefs::SetInt("soundMute", 1);
    auto* s = Service();
    auto* e = Emitter(false, false);
    driver.Frames(1);
    e->PlayingSoundLoop();
    EXPECT_TRUE(e->sound->isPlaying());
    s->SetSoundMute(true);
    EXPECT_FALSE(e->sound->isPlaying());
    e->StopSoundLoop();
    EXPECT_TRUE(s->playSoundsLoop.empty());
}

TEST_F(SoundTest, SourcesOfUnloadedObjectsAreDroppedOnTheNextMute) {
    auto* s = Service();
    auto* kept = Emitter(true);
    auto* source = gw::GameObject::Create("Pump")->AddComponent<gw::AudioSource>();
    source->SetClip(s->machine);
    s->AddPlaysoundLoop(source);
    s->AddPlaysoundLoop(source);
    driver.Frames(1);
    ASSERT_EQ(s->playSoundsLoop.size(), 2u);
    gw::Destroy(source->gameObject());  // the pump's scene unloads without unregistering
    driver.Frames(1);
    s->SetSoundMute(true);
    s->SetSoundMute(false);
    EXPECT_EQ(s->playSoundsLoop.size(), 1u);
    EXPECT_TRUE(kept->sound->isPlaying());
    gw::Destroy(kept->gameObject());
    driver.Frames(1);
    EXPECT_TRUE(s->playSoundsLoop.empty()) << "a destroyed emitter unregisters itself";
}

struct QualityTest : SoundTest {
    gw::GameObject* low = gw::GameObject::Create("Low");
    gw::GameObject* high = gw::GameObject::Create("High");
    QualityControl* Make() {
        auto* q = gw::GameObject::Create("Quality")->AddComponent<QualityControl>();
        q->lowDis = low;
        q->highDis = high;
        driver.Frames(1);
        return q;
    }
};

TEST_F(QualityTest, MarksFollowTheStoredLevelOrTheCurrentOne) {
    gw::QualitySettings::SetQualityLevel(0);
    Make();
    EXPECT_TRUE(low->activeSelf());
    EXPECT_FALSE(high->activeSelf());
    gw::PlayerPrefs::SetInt("quality", 1);
    Make();
    EXPECT_FALSE(low->activeSelf());
    EXPECT_TRUE(high->activeSelf());
}

TEST_F(QualityTest, ChangeQualityAppliesStoresAndMarks) {
    gw::QualitySettings::SetQualityLevel(1);
    auto* q = Make();
    q->ChangeQuality(0);
    EXPECT_EQ(gw::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(gw::PlayerPrefs::GetInt("quality", -1), 0);
    EXPECT_TRUE(low->activeSelf());
    EXPECT_FALSE(high->activeSelf());
}

}  // namespace
