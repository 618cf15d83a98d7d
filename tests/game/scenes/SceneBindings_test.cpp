#include <algorithm>

#include <gtest/gtest.h>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/GameDriver.h"

namespace {

// Every registered scene (a family by its examples) and every registered
// template, built in the running client: each field finds its object, each
// listener its control and controller, and no template name is unknown.
TEST(SceneBindings, EverySceneAndTemplateBuildsWithAllItsLinksResolved) {
    gw::CapturingLogSink log;
    gw::test::GameDriver driver;
    // A stored token keeps the login screen up (no server: the start-up check fails at once).
    driver.engine().preferences().SetString("auth-token", "stored-token");
    gw::BuildContext::TakeProblems();
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));

    const auto scenes = driver.engine().scenes().Names();
    const auto templates = gw::TemplateRegistry::All();
    ASSERT_GE(scenes.size(), 3u) << "the login, map and field scenes at least";
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene);
        log.Clear();
        gw::SceneManager::LoadSceneAsync(scene);
        ASSERT_TRUE(driver.RunUntilScene(scene));
        for (const auto& [name, host] : templates) {
            if (host != scene) continue;
            SCOPED_TRACE("template " + name);
            auto prefab = gw::TemplateRegistry::Find(name);
            ASSERT_TRUE(prefab);
            gw::GameObject* parent = prefab->rect ? gw::FindObjectByPath("Canvas") : nullptr;
            EXPECT_NE(gw::Blueprint::Instantiate(prefab, parent), nullptr);
        }
        driver.Frames(1);
        EXPECT_EQ(gw::BuildContext::TakeProblems(), std::vector<std::string>{});
        EXPECT_FALSE(log.Contains("template")) << log.AllText();
    }
    for (const auto& [name, host] : templates)
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), host), scenes.end())
            << "template " << name << " names no registered scene: " << host;
}

}  // namespace
