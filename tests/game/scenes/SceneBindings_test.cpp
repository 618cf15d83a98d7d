#include <algorithm>

#include <gtest/gtest.h>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/GameDriver.h"

namespace {

// Controls a script cannot reach by path: unnamed, or behind a sibling of the same name.
void UnreachableControls(const gw::GameObject& node, std::vector<std::string>& out) {
    std::vector<std::string> seen;
    for (const auto& child : node.children()) {
        const bool control = child->GetComponent<gw::Selectable>() != nullptr;
        const bool repeated = std::find(seen.begin(), seen.end(), child->name()) != seen.end();
        if (control && (child->name().empty() || repeated)) out.push_back("unreachable control " + child->Path());
        seen.push_back(child->name());
        UnreachableControls(*child, out);
    }
}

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
        auto& world = driver.engine().world();
        for (const auto* roots : {&world.sceneRoots(), &world.persistentRoots()})
            for (const auto& root : *roots) UnreachableControls(*root, problems);
        if (log.Contains("template")) problems.push_back(log.AllText());
        return problems;
    }
};

// Every registered scene (a family by its examples) and every registered
// template, built in the running client: each field finds its object, each
// listener its control and controller, no template name is unknown, and
// every control can be reached by its path.
TEST_F(SceneBindings, EverySceneAndTemplateBuildsWithAllItsLinksResolved) {
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));
    const auto scenes = driver.engine().scenes().Names();
    ASSERT_GE(scenes.size(), 3u) << "the login, map and field scenes at least";
    for (const auto& scene : scenes) EXPECT_EQ(ProblemsOf(scene), std::vector<std::string>{}) << scene;
    for (const auto& [name, host] : gw::TemplateRegistry::All())
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), host), scenes.end())
            << "template " << name << " names no registered scene: " << host;
}

TEST_F(SceneBindings, AMistypedLinkOrAHiddenControlInASceneIsFound) {
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));
    driver.engine().scenes().Register("Broken", [](const std::string&) {
        using gw::Node;
        gw::Blueprint::Build(Node::Element("Canvas", gw::UiRect{},
                                           {
                                               // The session's `information` is a text: this object cannot be it.
                                               Node::Element("InfoText", gw::UiRect{})
                                                   .Into(&gushwell::DatabaseManager::information),
                                               // `tap Canvas/Buy` reaches only the first.
                                               Node::Element("Buy", gw::UiRect{}).With<gw::Button>(),
                                               Node::Element("Buy", gw::UiRect{}).With<gw::Button>(),
                                           }));
    });
    const auto problems = ProblemsOf("Broken");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("InfoText has no gw::Text"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[1], "unreachable control Canvas/Buy");
}

}  // namespace
