/*
 * Builds the map's and the field's tutorial from the same parts: a list of steps goes in, and a
 * hidden panel on its own canvas comes out. TutorialPanel stacks the shade, the card with its step
 * panels and buttons, and the hand, and binds them to one TutorialManager and one
 * TutorialSpotlight. The steps' target paths are flattened into one list for the manager, with a
 * list of indexes per step. Nothing is shown here: the scene's controller opens the panel, and the
 * manager and spotlight move and switch its parts from then on.
 */
#include "game/tutorial/TutorialPanels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/field/UIGameManager.h"
#include "game/foundation/PanelTween.h"
#include "game/map/MapFields.h"
#include "game/map/UIMainManager.h"
#include "game/style/Artwork.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpotlight.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

using Tutorial = TutorialManager;
using Handler = void (TutorialManager::*)();

// One step: its panel's name, its texts, the marks it shows (the field's
// markers, in their colours), and the controls it may point at (paths, in
// the order they are tried).
struct Step {
    std::string name;
    std::string title;
    std::string text;
    std::vector<Artwork::Mark> marks;  // the markers it speaks of, drawn beside its text
    // Several paths may stand for one idea, such as a marker on any plot; PickTarget settles which
    // one is used when the step is shown.
    std::vector<std::string> targets;
};

// The layout table: the card and its lines, the hand.
constexpr float kCardWidth = 920;
constexpr float kInner = kCardWidth - 2 * kSheetMargin;
const UiRect kText = UiRect::Centered({kInner, 200});
const UiRect kMark = UiRect::Centered({72, 84});
// Two choices and the spacing between them add up to kInner, so the button row is as wide as the
// text above it.
const UiRect kChoice = UiRect::Centered({(kInner - kSpacing) / 2, 120});
constexpr glm::vec2 kHandSize{120, 156};
// The card's distance from the screen's edge.
constexpr float kCardEdge = 50;

// EachPlot(2, "buyMiningOil") gives "Plot0/buyMiningOil" and "Plot1/buyMiningOil"; with no plots
// the list is empty and the step simply has nothing to point at.
std::vector<std::string> EachPlot(int plots, const std::string& child) {
    std::vector<std::string> paths;
    for (int i = 0; i < plots; ++i) paths.push_back("Plot" + std::to_string(i) + "/" + child);
    return paths;
}

std::vector<Step> MapSteps() {
    // Both lists follow the order of MapFields::All(), so among the fields on screen the earliest
    // in that table is the one explained.
    std::vector<std::string> pins, tags;
    for (const MapField& field : MapFields::All()) {
        pins.push_back("Map/MiningSite" + field.env);
        tags.push_back("MiningSite" + field.env + "/sale");
    }
    return {
        {"MapFields", "Oil fields",
         "Every pin on this map is an oil field. Tap one to see what lies under it and what it costs.", {}, pins},
        {"MapPrice", "Buy a field",
         "The tag shows a field's price, paid from your shop balance. Once a field is yours, tap it to go and "
         "build pumps.",
         {}, tags},
        {"MapAccount", "Your account",
         "Your balances stay at the top. The Account button opens your profile, deposits, payouts, inbox and "
         "events.",
         {}, {"Header/AccountButton"}},
    };
}

std::vector<Step> FieldSteps(int plots) {
    // The maintenance paths of all plots come before the overhaul paths. With two plots the order
    // is Plot0 and Plot1 maintenance, then Plot0 and Plot1 overhaul, so a wrench on screen is
    // picked over a gear, whichever plot it is on.
    std::vector<std::string> fees = EachPlot(plots, "MaintenanceObj");
    for (auto& path : EachPlot(plots, "OverhaulObj")) fees.push_back(path);
    std::vector<std::string> timers;
    // The timers are grouped under their own parent, which gives paths such as
    // "PumpTimers/Plot0/TimerPlayPanel".
    for (auto& path : EachPlot(plots, "TimerPlayPanel")) timers.push_back("PumpTimers/" + path);
    return {
        {"FreePlot", "A free plot",
         "Tap a free plot to open the pump shop. Each pump shows its price: buy one and it starts pumping oil.",
         {}, EachPlot(plots, "buyMiningOil")},
        {"Pumping", "Pumping",
         "The timer over a working pump shows how long its cycle has left. Tap it to fold it into a violet clock, "
         "and the clock to show it again.",
         {Artwork::Mark::Countdown}, timers},
        {"Claim", "Claim your oil",
         "When the cycle ends, a gold marker rises over the pump. Tap it to claim what the pump earned.",
         {Artwork::Mark::Claim}, EachPlot(plots, "ClaimMoneyObj")},
        {"Fees", "Keep it running",
         "Pumps wear out: a cyan wrench asks for maintenance, a pink gear for an overhaul. Pay the fee and the "
         "pump works again.",
         {Artwork::Mark::Maintenance, Artwork::Mark::Overhaul}, fees},
        {"BackToMap", "Back to the map", "The Map button takes you back to all your fields.", {},
         {"TravelRegionButton"}},
    };
}

// Only the first step starts visible. ShowStep uses one index for both stepPanel and stepTargets,
// so the panels have to be built and bound in the order of the steps.
Node StepPanel(const Step& step, bool first) {
    std::vector<Node> lines{
        Heading("Title", step.title, kInner),
        Label("Text", TextStyle::Body, kText, step.text).Set<gw::Text>([](gw::Text& t) {
            // A label sits in the middle of its rect by default; anchored at the top, a short text
            // stays right under the title instead of floating in the 200-high slot.
            t.alignment = gw::Text::Anchor::UpperCenter;
        }),
    };
    // A step without markers gets no row at all, so its column is shorter than one with markers;
    // Steps evens this out.
    if (!step.marks.empty()) {
        std::vector<Node> marks;
        for (size_t i = 0; i < step.marks.size(); ++i)
            marks.push_back(
                Narrow(Picture("Mark" + std::to_string(i), kMark, Palette::Untinted, Artwork::MarkIcon(step.marks[i]))));
        lines.push_back(Row(std::move(marks)));
    }
    return Column(step.name, UiRect::Fill(), std::move(lines)).Hidden(!first).Into(&Tutorial::stepPanel);
}

// The steps lie one over another in one slot as tall as the tallest.
Node Steps(const std::vector<Step>& steps) {
    // Sizing the slot by the tallest step keeps the card and its buttons still as the steps
    // change: columns of 300 and 390 both get a slot of 390.
    float tallest = 0;
    std::vector<Node> panels;
    for (size_t i = 0; i < steps.size(); ++i) {
        panels.push_back(StepPanel(steps[i], i == 0));
        // Measured on the node just pushed, since the panels are moved into the slot afterwards.
        tallest = std::max(tallest, ColumnHeight(panels.back().children));
    }
    return Node::Element("Steps", UiRect::Centered({kInner, tallest}), std::move(panels));
}

// Gives the node a canvas that sorts by its own number. The copy sorts at 1 and these nodes at 2,
// so a copied control cannot cover the card or the hand.
Node OverTheCopy(Node node) {
    return node.With<gw::Canvas>([](gw::Canvas& c) {
        c.overrideSorting = true;
        c.sortingOrder = TutorialPanels::kFrontSortingOrder;
    });
}

// The step's card with Skip and Next, placed near the bottom (the
// spotlight moves it to the top for a target in the lower half).
Node Bubble(const std::vector<Step>& steps, const std::string& next, Handler onNext, const std::string& skip,
            Handler onSkip) {
    std::vector<Node> lines{
        Steps(steps),
        Row({Quiet(skip, "Skip", kChoice).OnClick(onSkip), Button(next, TutorialManager::kNextLabel, kChoice).OnClick(onNext)}),
    };
    // The sheet's margin counts twice, above and below the lines.
    const float height = ColumnHeight(lines) + 2 * kSheetMargin;
    // Puts the card's lower edge kCardEdge above the bottom of the canvas. On a canvas 1920 high,
    // a card of 600 gets y = -(960 - 50 - 300) = -610, and its lower edge is at -910, 50 above
    // -960. The spotlight reads this y when it wakes and flips its sign to move the card up.
    return OverTheCopy(Card("Bubble", kCardWidth, std::move(lines), {0, -(kCanvas.y / 2 - kCardEdge - height / 2)}))
        .Into(&TutorialSpotlight::bubble);
}

// Starts with no size, because the spotlight lays the four pieces around the hole. They take no
// presses; the blocker does that for the whole screen, hole included.
Node ShadePiece(const char* name, gw::Ref<gw::RectTransform> TutorialSpotlight::*field) {
    return Panel(name, UiRect::Centered({0, 0}), Palette::Shade)
        .Set<gw::Image>([](gw::Image& i) { i.raycastTarget = false; })
        .Into(field);
}

// The dimmed screen with its hole; one clear cover takes every press the
// tutorial's own buttons do not.
std::vector<Node> Shade() {
    // The blocker comes first, behind the rest, so that the card's buttons still get their
    // presses. Being clear, it leaves the dimming to the shade pieces.
    return {
        Panel("Blocker", UiRect::Fill(), Palette::Clear),
        Node::Element("Shade", UiRect::Fill(),
                      {
                          ShadePiece("ShadeTop", &TutorialSpotlight::shadeTop),
                          ShadePiece("ShadeBottom", &TutorialSpotlight::shadeBottom),
                          ShadePiece("ShadeLeft", &TutorialSpotlight::shadeLeft),
                          ShadePiece("ShadeRight", &TutorialSpotlight::shadeRight),
                      })
            .With<TutorialSpotlight>([](TutorialSpotlight& s) {
                // Both drawings are handed over now, as the spotlight swaps them whenever the
                // target changes halves of the screen.
                s.handUp = Artwork::Hand(true);
                s.handDown = Artwork::Hand(false);
            })
            .Into(&Tutorial::spotlight),
    };
}

// The panel fades in when shown and out when the tutorial ends.
Node TutorialPanel(const std::vector<Step>& steps, const std::string& next, Handler onNext, const std::string& skip,
                   Handler onSkip) {
    // Turns the paths of each step into places in one flat list. On a map with two fields, the
    // pins take 0 and 1, the tags 2 and 3 and the account button 4, so targets is {0, 1}, {2, 3},
    // {4}. A path named by two steps gets two places.
    std::vector<std::vector<int32_t>> targets;
    std::vector<std::string> paths;
    for (const Step& step : steps) {
        targets.emplace_back();
        for (const std::string& path : step.targets) {
            targets.back().push_back(static_cast<int32_t>(paths.size()));
            paths.push_back(path);
        }
    }
    std::vector<Node> children = Shade();
    children.push_back(Bubble(steps, next, onNext, skip, onSkip));
    children.push_back(TutorialPanels::Hand());
    // The manager's targets are captured by copy, so they do not depend on this function's locals.
    // The next button's name doubles as the path to its label, so renaming the button keeps the
    // binding.
    Node panel = Node::Element("TutorialPanel", UiRect::Fill(), std::move(children))
                     .With<gw::CanvasGroup>()
                     .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
                         tweens.Add(gw::TweenDefinition::Fade("in", 0.0f, 1.0f, 0.3));
                         // The manager starts this fade by the name "out", so the two strings must
                         // match. hideOnComplete switches the panel off at the end, which is why
                         // End can start the fade and return.
                         auto out = gw::TweenDefinition::Fade("out", std::nullopt, 0.0f, 0.3);
                         out.hideOnComplete = true;
                         tweens.Add(out);
                     })
                     .With<PanelTween>()
                     .Into(&PanelTween::anim)
                     .With<TutorialManager>([targets](TutorialManager& t) { t.stepTargets = targets; })
                     .Into(&Tutorial::PanelAnim)
                     .Bind(&Tutorial::nextLabel, next + "/Text");
    // Bound in the order of paths, because the numbers in targets are places in stepInteract;
    // another order would make steps point at the wrong controls.
    for (const std::string& path : paths) panel.Bind(&Tutorial::stepInteract, path);
    return std::move(panel.Hidden());
}

Node OnItsCanvas(Node panel) { return Node::Element("TutorialCanvas", UiRect{}, {std::move(panel)}).With<gw::Canvas>(); }

}  // namespace

// Pops in where a step points, then keeps tapping: a press toward its
// fingertip and back, for as long as it is shown.
Node TutorialPanels::Hand() {
    // The spotlight sets the pivot at the end of the hand nearest the target, and scaling works
    // about the pivot, so the shrinking draws the hand toward that point.
    return OverTheCopy(Picture("Hand", UiRect::Centered(kHandSize), Palette::Untinted, Artwork::Hand(true)))
        .Set<gw::Image>([](gw::Image& i) { i.raycastTarget = false; })
        .With<gw::TweenComponent>([](gw::TweenComponent& tweens) {
            // The callbacks hold a Ref and not a bare pointer, so one that fires after the
            // component is gone does nothing. The ids they keep are string literals and stay
            // valid.
            const gw::Ref<gw::TweenComponent> self(&tweens);
            const auto then = [self](const char* id) {
                return [self, id] {
                    if (auto* t = self.Get()) t->Restart(id);
                };
            };
            // Pops in over 0.25 seconds, then hands over to "press". From there "press" and
            // "release" restart each other, a tap of 0.7 seconds that goes on until
            // CloseInteractPanel pauses it. Each tween starts at the scale where the one before it
            // ended, so there is no jump.
            tweens.Add({.id = "show", .property = gw::TweenProperty::Scale, .to = glm::vec3(1), .from = glm::vec3(0),
                        .duration = 0.25, .ease = gw::Ease::OutBack, .onComplete = then("press")});
            tweens.Add({.id = "press", .property = gw::TweenProperty::Scale, .to = glm::vec3(0.85f, 0.85f, 1),
                        .from = glm::vec3(1), .duration = 0.35, .ease = gw::Ease::InOutQuad,
                        .onComplete = then("release")});
            tweens.Add({.id = "release", .property = gw::TweenProperty::Scale, .to = glm::vec3(1),
                        .from = glm::vec3(0.85f, 0.85f, 1), .duration = 0.35, .ease = gw::Ease::InOutQuad,
                        .onComplete = then("press")});
        })
        .Into(&Tutorial::handPos)
        .Into(&Tutorial::handAnim)
        .Into(&TutorialSpotlight::hand)
        .Into(&TutorialSpotlight::handImage)
        .Hidden();
}

Node TutorialPanels::MapTutorial() {
    // The button names go with the handlers: the Menu pair stores the map's key when the tutorial
    // ends, as the Game pair does for a field.
    return OnItsCanvas(TutorialPanel(MapSteps(), "NextMenuButton", &Tutorial::NextMenuButton, "SkipMenuButton",
                                     &Tutorial::SkipMenuButton)
                           .Into(&UIMainManager::TutorialPanel));
}

Node TutorialPanels::FieldTutorial(int plots) {
    // The plot count decides how many "PlotN" paths are bound, so it has to agree with the plots
    // the scene builds.
    return OnItsCanvas(TutorialPanel(FieldSteps(plots), "NextGameButton", &Tutorial::NextGameButton, "SkipGameButton",
                                     &Tutorial::SkipGameButton)
                           .Into(&UIGameManager::TutorialPanel));
}

}  // namespace gushwell
