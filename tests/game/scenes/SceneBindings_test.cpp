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
#include "game/field/FieldLayout.h"
#include "game/scenes/FieldScene.h"
#include "game/scenes/LoginMenuScene.h"
#include "game/scenes/MapMenuScene.h"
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

gw::Node* NodeNamed(std::vector<gw::Node>& nodes, const std::string& name) {
    for (auto& node : nodes) {
        if (node.name == name) return &node;
        if (auto* found = NodeNamed(node.children, name)) return found;
    }
    return nullptr;
}

bool AnyContains(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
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

// The wiring that once found its target by name at click time, and the
// field that once stayed null unnoticed: each, lost from a real scene's
// blueprint, now fails the build.
TEST_F(SceneBindings, ALostPanelLinkHideOrRequiredFieldFailsTheBuild) {
    ASSERT_TRUE(driver.RunUntilScene("LoginMenu"));
    // Builds `scene` with every link of the node `name` removed.
    const auto without = [](std::vector<gw::Node> scene, const std::string& name) {
        gw::Node* node = NodeNamed(scene, name);
        if (node) node->links.clear();
        return [scene](const std::string&) { gw::Blueprint::Build(scene); };
    };
    auto& scenes = driver.engine().scenes();
    // The register panel, no longer bound: its switch would show nothing.
    scenes.Register("NoRegisterPanel", without(gushwell::LoginMenuScene::Blueprint(), "RegisterPanel"));
    // The pump shop, no longer bound: the purchase confirmation would leave it up.
    scenes.Register("NoShop", without(gushwell::FieldScene::Blueprint(gushwell::FieldLayout::All().front()), "BuyOilPanel"));
    // The buy panel's description, no longer bound: the field would stay null.
    scenes.Register("NoDescription", without(gushwell::MapMenuScene::Blueprint(), "regionDescText"));

    const auto login = ProblemsOf("NoRegisterPanel");
    EXPECT_TRUE(AnyContains(login, "LoginPanel/registerPanelButton shows a panel of gushwell::UILoginManager that no node binds"))
        << ::testing::PrintToString(login);
    const auto field = ProblemsOf("NoShop");
    EXPECT_TRUE(AnyContains(field, "confirmOilPanel/ConfirmBuyMachine hides a panel of gushwell::UIGameManager that no node binds"))
        << ::testing::PrintToString(field);
    EXPECT_TRUE(AnyContains(field, "the field BuyOilPanel of gushwell::UIGameManager is bound by no node"))
        << ::testing::PrintToString(field);
    const auto map = ProblemsOf("NoDescription");
    EXPECT_EQ(map.size(), 1u) << ::testing::PrintToString(map);
    EXPECT_TRUE(AnyContains(map, "the field regionDescText of gushwell::UIMainManager is bound by no node"))
        << ::testing::PrintToString(map);
}

}  // namespace
