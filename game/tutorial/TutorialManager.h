#pragma once
// The controller of a tutorial, the same in the map and in a field: its
// step panels shown one at a time, Next and Skip, the key stored once the
// tutorial is over, and the control a step explains picked out by a copy of
// it drawn above the tutorial's shade, with the pointing hand beside it.
#include <cstdint>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/SceneSingleton.h"

namespace gushwell {

class TutorialSpotlight;

class TutorialManager : public SceneSingleton<TutorialManager> {
public:
    // The copy's own canvas sorts it above the rest of the interface.
    static constexpr int kCopySortingOrder = 1;
    static constexpr const char* kNextLabel = "Next";
    static constexpr const char* kLastLabel = "Done";

    gw::Ref<gw::TweenComponent> PanelAnim;
    std::vector<gw::Ref<gw::GameObject>> stepPanel;
    std::vector<gw::Ref<gw::GameObject>> stepInteract;
    gw::Ref<gw::RectTransform> handPos;
    gw::Ref<gw::TweenComponent> handAnim;
    int32_t index = 0;
    gw::Ref<gw::GameObject> selectStep;
    // Scene data: per step, the indexes into stepInteract of the controls it
    // may explain; the first one on screen is picked (a field's free plot is
    // whichever plot has no pump).
    std::vector<std::vector<int32_t>> stepTargets;
    // The shade with its hole, which also places the hand and the step's card.
    gw::Ref<TutorialSpotlight> spotlight;
    // Next's label, "Done" on the last step.
    gw::Ref<gw::Text> nextLabel;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        using C = TutorialManager;
        return std::tuple(GW_FIELD(C, PanelAnim), GW_FIELD(C, stepPanel), GW_FIELD(C, stepInteract),
                          GW_FIELD(C, handPos), GW_FIELD(C, handAnim), GW_FIELD(C, spotlight),
                          GW_FIELD(C, nextLabel));
    }

    void Start() override;

    // Handlers bound to the tutorial's buttons.
    void NextMenuButton();
    void SkipMenuButton();
    void NextGameButton();
    void SkipGameButton();

    // Show the current step.
    void ShowStepMenuPanel();
    void ShowStepGamePanel();
    // Picks out stepInteract[index]: a copy of a control drawn above the
    // tutorial (a world object, which no copy can lift above the interface,
    // is shown through the shade's hole), and the hand pointing at it.
    void ShowInteractPanel(int32_t interact);
    // Takes the copy and the hand away.
    void CloseInteractPanel();

private:
    void ShowStep();
    void Next(const char* key);
    void End(const char* key);
    // The step's control to explain: the first of its targets on screen,
    // else the first shown at all, else -1.
    int32_t PickTarget() const;
};

}  // namespace gushwell
