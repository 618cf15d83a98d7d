#include <algorithm>

#include <gtest/gtest.h>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Text.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/GameDriver.h"

namespace {

struct SceneBindings : ::testing::Test {
    gw::CapturingLogSink log;
    gw::test::GameDriver driver;

    SceneBindings() {
        // A stored token keeps the login screen up (no server: the start-up check fails at once).
        driver.engine().preferences().SetString("auth-token", "stored-token");
        gw::BuildContext::TakeProblems();
    }

    // Loads `scene` in the running client, builds the templates used in it,
    // and gives what the builds could not resolve.
    std::vector<std::string> ProblemsOf(const std::string& scene) {
        log.Clear();
        gw::SceneManager::LoadSceneAsync(scene);
        if (!driver.RunUntilScene(scene)) return {"scene " + scene + " never became active"};
        for (const auto& [name, host] : gw::TemplateRegistry::All()) {
            if (host != scene) continue;
            auto prefab = gw::TemplateRegistry::Find(name);
            gw::GameObject* parent = prefab && prefab->rect ? gw::FindObjectByPath("Canvas") : nullptr;
            if (!gw::Blueprint::Instantiate(prefab, parent)) return {"template " + name + " built nothing"};
        }
        driver.Frames(1);
        auto problems = gw::BuildContext::TakeProblems();
        if (log.Contains("template")) problems.push_back(log.AllText());
        return problems;
    }
};

// Every registered scene (a family by its examples) and every registered
// template, built in the running client: each field finds its object, each
// listener its control and controller, and no template name is unknown.
TEST_F(SceneBindings, EverySceneAndTemplateBuildsWithAllItsLinksResolved) {
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));
    const auto scenes = driver.engine().scenes().Names();
    ASSERT_GE(scenes.size(), 3u) << "the login, map and field scenes at least";
    for (const auto& scene : scenes) EXPECT_EQ(ProblemsOf(scene), std::vector<std::string>{}) << scene;
    for (const auto& [name, host] : gw::TemplateRegistry::All())
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), host), scenes.end())
            << "template " << name << " names no registered scene: " << host;
}

TEST_F(SceneBindings, AMistypedLinkInASceneIsFound) {
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));
    driver.engine().scenes().Register("Broken", [](const std::string&) {
        // The session's `information` is a text: an object without one cannot be it.
        gw::Blueprint::Build(gw::Node::Element("InfoText", gw::UiRect{}).Into(&gushwell::DatabaseManager::information));
    });
    const auto problems = ProblemsOf("Broken");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("InfoText has no gw::Text"), std::string::npos) << problems[0];
}

}  // namespace
