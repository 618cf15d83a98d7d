#include <gtest/gtest.h>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

using namespace gw;
using Calls = std::vector<std::string>;

namespace {

// A screen controller as the game writes them: fields bound to objects,
// handlers bound to controls.
struct Screen : Component {
    static constexpr bool kCopyable = true;
    static inline Calls* calls = nullptr;
    Ref<GameObject> panel;
    Ref<Text> title;
    std::vector<Ref<GameObject>> steps;
    std::string seenAtAwake;

    void Awake() override {
        seenAtAwake = (panel ? panel->name() : "-") + "/" + (title ? title->text() : "-") + "/" +
                      std::to_string(steps.size()) + "/" + std::to_string(transform().position().x);
    }
    void Buy() { calls->push_back(name() + ":Buy"); }
    void Load(const std::string& scene) { calls->push_back("Load " + scene); }
    void Flip(bool on) { calls->push_back(on ? "on" : "off"); }
    void Edited(std::string text) { calls->push_back("edit " + text); }
    void Picked(int index) { calls->push_back("pick " + std::to_string(index)); }
};

// A component tied to engine state: not copyable.
struct Voice : Component {};

Node Label(std::string name, std::string text) {
    return Node::Element(std::move(name), UiRect::Fill()).With<Text>([text](Text& t) { t.SetText(text); });
}

Node ButtonNode(std::string name) { return Node::Element(std::move(name), UiRect::Centered({200, 80})).With<Button>(); }

struct BlueprintTest : ::testing::Test {
    Calls calls;
    TestDriver driver;
    BlueprintTest() {
        Screen::calls = &calls;
        BuildContext::TakeProblems();
    }
    ~BlueprintTest() override { Screen::calls = nullptr; }
};

TEST_F(BlueprintTest, BuildsTheWholeTreeWithItsSettingsAndFieldsBeforeAnyAwake) {
    auto roots = Blueprint::Build({
        Node::Element("Canvas", UiRect{},
                      {
                          Node::Element("BuyPanel", UiRect::Top(300, 40),
                                        {
                                            Label("nameMining", "Field 7").Into(&Screen::title),
                                            Node::Element("Step", UiRect{}).Into(&Screen::steps),
                                            Node::Element("Step", UiRect{}).Hidden().Into(&Screen::steps),
                                        })
                              .Into(&Screen::panel),
                      }),
        Node::Named("UIMainManager").At({3, 0, 0}).With<Screen>(),
        Node::Named("Ground").Layer(Layers::NameToLayer("Ground")).Rotated({0, 30, 0}),
    });
    ASSERT_EQ(roots.size(), 3u);
    auto* screen = roots[1]->GetComponent<Screen>();
    EXPECT_EQ(screen->seenAtAwake, "BuyPanel/Field 7/2/3.000000") << "fields and pose set before Awake";
    EXPECT_TRUE(BuildContext::TakeProblems().empty());

    auto* panel = FindObjectByPath("Canvas/BuyPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layer(), Layers::UI);
    auto* rect = panel->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0, 1));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0, 300));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, -40));
    EXPECT_FALSE(panel->GetChild(2)->activeSelf());
    EXPECT_EQ(screen->steps[1].Get(), panel->GetChild(2)) << "list fields in tree order";
    EXPECT_EQ(roots[2]->layer(), Layers::NameToLayer("Ground"));
    EXPECT_NEAR(roots[2]->transform().localEulerAngles().y, 30, 0.01);
}

TEST_F(BlueprintTest, ListenersReachTheirControllersHandlers) {
    auto* root = Blueprint::Build(Node::Element(
        "Canvas", UiRect{},
        {
            ButtonNode("BuyMiningButton").OnClick(&Screen::Buy),
            ButtonNode("MapButton").OnClick(&Screen::Load, "MapMenu"),
            Node::Element("Music", UiRect{}).With<Toggle>().OnToggle(&Screen::Flip),
            Node::Element("Name", UiRect{}).With<InputField>().OnEndEdit(&Screen::Edited),
            Node::Element("Network", UiRect{})
                .With<Dropdown>([](Dropdown& d) { d.SetOptions({"SOL", "ARB", "BSC"}); })
                .OnChoose(&Screen::Picked),
            Node::Named("Screen").With<Screen>(),
        }));
    ASSERT_TRUE(BuildContext::TakeProblems().empty());
    driver.Frames(1);
    for (const char* path : {"BuyMiningButton", "MapButton", "Music"}) EXPECT_EQ(Ui::Click(root->Find(path)), Ui::Result::Done);
    Ui::Type(root->Find("Name"), "ada");
    Ui::Choose(root->Find("Network"), 2);
    EXPECT_EQ(calls, (Calls{"Screen:Buy", "Load MapMenu", "on", "edit ada", "pick 2"}));

    // A handler whose controller is gone does nothing.
    Destroy(root->Find("Screen"));
    driver.Frames(1);
    calls.clear();
    EXPECT_EQ(Ui::Click(root->Find("BuyMiningButton")), Ui::Result::Done);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BlueprintTest, ALinkThatFindsNothingIsReported) {
    struct Case {
        const char* what;
        Node node;
        const char* mentions;
    };
    std::vector<Case> cases;
    cases.push_back({"no controller of the class", Label("Title", "x").Into(&Screen::title), "Screen"});
    cases.push_back({"the node lacks the field's component",
                     Node::Named("Root", {Node::Named("Screen").With<Screen>(), Node::Named("Title").Into(&Screen::title)}),
                     "Root/Title has no gw::Text"});
    cases.push_back({"no object of the bound name",
                     Node::Named("Screen").With<Screen>().Bind(&Screen::panel, "BuyPanle"), "'BuyPanle'"});
    cases.push_back({"a listener on a node without the control",
                     Node::Named("Root", {Node::Named("Screen").With<Screen>(), Node::Named("Buy").OnClick(&Screen::Buy)}),
                     "Root/Buy has no gw::Button"});
    cases.push_back({"two controllers, the link under neither",
                     Node::Named("Root", {Node::Named("A").With<Screen>(), Node::Named("B").With<Screen>(),
                                          Label("Title", "x").Into(&Screen::title)}),
                     "2 of (anonymous namespace)::Screen"});
    cases.push_back({"a name that two objects have",
                     Node::Named("Screen", {Node::Named("Step"), Node::Named("Step")})
                         .With<Screen>()
                         .Bind(&Screen::panel, "Step"),
                     "2 objects match 'Step'"});
    for (const auto& c : cases) {
        Blueprint::Build(c.node);
        const auto problems = BuildContext::TakeProblems();
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.mentions), std::string::npos) << c.what << ": " << problems[0];
    }
    // Bound by name, the same link resolves.
    auto* screen = Blueprint::Build(Node::Named("Screen", {Node::Named("BuyPanel")})
                                        .With<Screen>()
                                        .Bind(&Screen::panel, "BuyPanel"))
                       ->GetComponent<Screen>();
    EXPECT_TRUE(BuildContext::TakeProblems().empty());
    EXPECT_EQ(screen->panel->name(), "BuyPanel");
}

TEST_F(BlueprintTest, TemplatesInstantiateInOneCallAndBindToTheirOwnController) {
    const auto row = std::make_shared<const Node>(
        Node::Named("Row", {ButtonNode("BuyButton").OnClick(&Screen::Buy), Label("Title", "").Into(&Screen::title)})
            .With<Screen>());
    auto* list = Blueprint::Build(Node::Element("List", UiRect{}));
    auto* a = Blueprint::Instantiate(row, {5, 0, 0}, glm::quat(1, 0, 0, 0), list);
    auto* b = Blueprint::Instantiate(row, {7, 0, 0}, glm::quat(1, 0, 0, 0), list);
    a->SetName("A");
    b->SetName("B");
    EXPECT_EQ(Instantiate(Blueprint::AsTemplate(row), list)->name(), "Row") << "as a gw::Template";
    EXPECT_EQ(list->childCount(), 3u);
    EXPECT_EQ(b->GetComponent<Screen>()->seenAtAwake, "-//0/7.000000") << "placed before Awake";
    EXPECT_EQ(b->GetComponent<Screen>()->title.Get(), b->Find("Title")->GetComponent<Text>());
    Ui::Click(b->Find("BuyButton"));
    Ui::Click(a->Find("BuyButton"));
    EXPECT_EQ(calls, (Calls{"B:Buy", "A:Buy"}));
    EXPECT_EQ(Blueprint::Instantiate(Prefab{}), nullptr);
    EXPECT_TRUE(BuildContext::TakeProblems().empty());
}

TEST_F(BlueprintTest, ACopyOfALiveObjectHasItsTreeSettingsAndWiringPointedAtTheCopy) {
    auto* outside = Blueprint::Build(Node::Named("Outside").With<Screen>());
    auto* original = Blueprint::Build(Node::Element(
        "Card", UiRect::Centered({300, 200}),
        {
            Label("Title", "Gold"),
            Node::Element("Input", UiRect{}, {Label("Text", "").Into(&InputField::textComponent)}).With<InputField>(),
            ButtonNode("Buy").OnClick(&Screen::Buy),
            Node::Element("Mark", UiRect{})
                .With<Image>()
                .With<TweenComponent>([](TweenComponent& t) { t.Add({.id = "in", .duration = 0.5}); })
                .Hidden(),
        }));
    auto* card = original->AddComponent<Screen>();
    card->title = original->Find("Title")->GetComponent<Text>();
    card->panel = outside;
    original->Find("Title")->GetComponent<Text>()->SetText("Silver");  // a live change is copied too
    original->Find("Buy")->AddComponent<Voice>();
    ASSERT_TRUE(BuildContext::TakeProblems().empty());

    auto* copy = Instantiate(*original, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Card");
    EXPECT_EQ(copy->Find("Title")->GetComponent<Text>()->text(), "Silver");
    EXPECT_EQ(copy->GetComponent<RectTransform>()->sizeDelta, glm::vec2(300, 200));
    EXPECT_FALSE(copy->Find("Mark")->activeSelf());
    EXPECT_EQ(copy->Find("Mark")->GetComponent<TweenComponent>()->count(), 1u) << "tween definitions are settings";
    auto* copied = copy->GetComponent<Screen>();
    EXPECT_EQ(copied->title.Get(), copy->Find("Title")->GetComponent<Text>()) << "handles inside point at the copy";
    EXPECT_EQ(copied->panel.Get(), outside) << "handles outside stay";
    EXPECT_EQ(copy->Find("Input")->GetComponent<InputField>()->textComponent.Get(),
              copy->Find("Input/Text")->GetComponent<Text>());
    EXPECT_EQ(copied->seenAtAwake, "Outside/Silver/0/0.000000") << "woken once the copy is whole";
    EXPECT_EQ(copy->Find("Buy")->GetComponent<Voice>(), nullptr) << "engine-state components are left out";

    Destroy(original);
    driver.Frames(1);
    Ui::Click(copy->Find("Buy"));
    EXPECT_EQ(calls, Calls{"Outside:Buy"}) << "listeners are copied as they are";
}

}  // namespace
