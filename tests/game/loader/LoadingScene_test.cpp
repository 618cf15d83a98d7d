/*
 * Runs the scene loader on a driven clock and measures how long its two forms of load hold back
 * the next scene. The long form shows a loading screen, waits out a scaled delay and the session's
 * id, then two real seconds; the short form takes just a scene name and activates it after 2.1
 * seconds. The fixture puts a loader in one scene and a session that outlives scene changes beside
 * it. Other cases destroy the loader or the session during a load and check that the abandoned
 * load does not block later ones.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/scene/SceneRegistry.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"

using namespace gushwell;

namespace {

struct LoadingSceneTest : ::testing::Test {
    gw::TestDriver driver;
    // Belongs to the "From" scene and is destroyed with it, so the pointer may be used only until
    // the next scene is active.
    LoadingScene* loader = nullptr;
    DatabaseManager* session = nullptr;

    LoadingSceneTest() {
        auto& scenes = driver.engine().scenes();
        scenes.Register("From", [](const std::string&) {
            auto* root = gw::GameObject::Create("Loader");
            auto* screen = gw::GameObject::Create("LoadingScreen", root);
            // Starts hidden, so a test can tell whether a load has shown it.
            screen->SetActive(false);
            root->AddComponent<LoadingScene>()->loadingScreen = screen;
        });
        scenes.Register("To", [](const std::string&) { gw::GameObject::Create("Arrived"); });
        gw::SceneManager::LoadSceneAsync("From");
        driver.Frames(2);
        loader = LoadingScene::instance.Get();
        auto* keep = gw::GameObject::Create("Session");
        // Without this the session would be destroyed together with the scene that a load
        // replaces.
        gw::DontDestroyOnLoad(keep);
        session = keep->AddComponent<DatabaseManager>();
    }

    // Real seconds from now until "To" is active, at most `limit`.
    double TimeToArrive(double limit = 10) {
        const double start = gw::Time::realtimeSinceStartup();
        // A timeout returns -1, which lies outside every expected range, so the comparison in the
        // test fails by itself.
        if (!driver.RunUntil([] { return gw::SceneManager::GetActiveSceneName() == "To"; }, limit)) return -1;
        return gw::Time::realtimeSinceStartup() - start;
    }
};

// Published from its creation, so a load asked in the very frame a scene
// starts (a request's result, a sign-out) finds the new scene's loader.
TEST(LoadingSceneInstance, ALoaderIsTheCurrentOneFromItsCreation) {
    gw::TestDriver driver;
    auto* loader = gw::GameObject::Create("Loader")->AddComponent<LoadingScene>();
    EXPECT_EQ(LoadingScene::instance.Get(), loader) << "before its first frame";
    gw::Destroy(loader->gameObject());
    // Destruction takes effect with the frame, after which the published loader is gone as well.
    driver.Frames(1);
    EXPECT_FALSE(LoadingScene::instance);
}

TEST_F(LoadingSceneTest, LongFormWithTheIdSetShowsTheScreenForAboutTwoSeconds) {
    session->id.emplace("42");
    loader->LoadScene("To", session, 0);
    EXPECT_TRUE(driver.IsActive("Loader/LoadingScreen"));
    EXPECT_NEAR(TimeToArrive(), 2.0, 0.05);
    EXPECT_EQ(LoadingScene::GetSceneName(), "To");
    EXPECT_FALSE(LoadingScene::instance) << "the old scene's loader went with it";
}

TEST_F(LoadingSceneTest, LongFormHoldsUntilTheIdIsSetThenWaitsTheFullTwoSeconds) {
    loader->LoadScene("To", session, 0);
    // Far longer than the two-second wait, so still being in the old scene shows that the missing
    // id holds the load.
    driver.Advance(5);
    EXPECT_EQ(LoadingScene::GetSceneName(), "From");
    session->id.emplace("");  // any text counts
    EXPECT_NEAR(TimeToArrive(), 2.0, 0.05);
}

TEST_F(LoadingSceneTest, LongFormWithoutASessionObjectSkipsTheIdWait) {
    loader->LoadScene("To", nullptr, 0);
    EXPECT_NEAR(TimeToArrive(), 2.0, 0.05);
}

TEST_F(LoadingSceneTest, LongFormsScaledFirstWaitStopsAtTimeScaleZeroAndActivationResetsTheScale) {
    session->id.emplace("1");
    gw::Time::SetTimeScale(0);
    loader->LoadScene("To", session, 0.5);
    driver.Advance(3);
    EXPECT_EQ(LoadingScene::GetSceneName(), "From");
    gw::Time::SetTimeScale(0.5);
    // The 0.5 s wait follows the time scale and lasts 1.0 real second at half speed. The two
    // seconds after it are real time, giving 3.0 in all.
    EXPECT_NEAR(TimeToArrive(), 1.0 + 2.0, 0.05);
    EXPECT_DOUBLE_EQ(gw::Time::timeScale(), 1.0);
}

TEST_F(LoadingSceneTest, ShortFormActivatesAfterTwoPointOneSecondsEvenAtTimeScaleZero) {
    gw::Time::SetTimeScale(0);
    loader->LoadScene("To");
    EXPECT_FALSE(driver.IsActive("Loader/LoadingScreen"));
    EXPECT_NEAR(TimeToArrive(), 2.1, 0.05);
    EXPECT_DOUBLE_EQ(gw::Time::timeScale(), 1.0);
}

TEST_F(LoadingSceneTest, TwoLongLoadsOnOneLoaderBothGoThrough) {
    session->id.emplace("7");
    loader->LoadScene("To", session, 0);
    loader->LoadScene("To", session, 0);
    // The two waits run side by side; one after the other they would take about four seconds.
    EXPECT_NEAR(TimeToArrive(), 2.0, 0.05);
    driver.Frames(2);
    EXPECT_EQ(LoadingScene::GetSceneName(), "To");
}

TEST_F(LoadingSceneTest, ASessionEndedDuringTheIdWaitDropsTheHeldLoad) {
    loader->LoadScene("To", session, 0);
    driver.Frames(3);
    // Ends the session while the load is still waiting for its id, which can now never be set.
    gw::Destroy(session->gameObject());
    driver.Frames(2);
    // Reloads the scene the test started in. The three seconds cover its 2.1 s wait, and a "To"
    // that had been let through would have left its object behind.
    loader->LoadScene("From");
    driver.Advance(3);
    EXPECT_EQ(driver.Find("Arrived"), nullptr);
    EXPECT_NE(driver.Find("Loader"), nullptr) << "the later short load went through";
}

// A load whose loader goes away before letting it through is dropped, so
// that it never holds back the loads that come after it.
TEST(LoadingSceneOwner, ALoadLeftWithoutItsLoaderHoldsNoLaterLoad) {
    // The act is a plain function pointer, so its lambdas cannot capture and get what they need as
    // arguments.
    struct Case {
        const char* name;
        void (*act)(gw::TestDriver& driver, LoadingScene& loader);
        const char* expectedBeforeLater;
    };
    const Case cases[] = {
        {"a second load asked in a later frame; the first activates and the loader dies",
         [](gw::TestDriver& driver, LoadingScene& loader) {
             loader.LoadScene("To");
             driver.Frames(30);
             // Asked while the first load is still waiting, so the first one activates sooner and
             // takes the loader away before this one is let through.
             loader.LoadScene("Other");
             driver.Advance(3);
         },
         "To"},
        {"the loader destroyed mid-load",
         [](gw::TestDriver& driver, LoadingScene& loader) {
             loader.LoadScene("To");
             driver.Frames(5);
             gw::Destroy(loader.gameObject());
             driver.Advance(3);
         },
         "From"},
    };
    for (const auto& c : cases) {
        gw::TestDriver driver;
        auto& scenes = driver.engine().scenes();
        scenes.Register("From", [](const std::string&) { gw::GameObject::Create("Loader")->AddComponent<LoadingScene>(); });
        scenes.Register("To", [](const std::string&) { gw::GameObject::Create("Arrived"); });
        scenes.Register("Other", [](const std::string&) { gw::GameObject::Create("Other"); });
        scenes.Register("Later", [](const std::string&) { gw::GameObject::Create("Later"); });
        gw::SceneManager::LoadSceneAsync("From");
        driver.Frames(2);
        ASSERT_TRUE(LoadingScene::instance) << c.name;
        c.act(driver, *LoadingScene::instance.Get());
        EXPECT_EQ(gw::SceneManager::GetActiveSceneName(), c.expectedBeforeLater) << c.name;
        // Goes straight to the scene manager, with no loader to hold it. A dropped load still in
        // the way would keep it from activating within the second.
        gw::SceneManager::LoadSceneAsync("Later");
        EXPECT_TRUE(driver.RunUntil([] { return gw::SceneManager::GetActiveSceneName() == "Later"; }, 1.0)) << c.name;
    }
}

}  // namespace
