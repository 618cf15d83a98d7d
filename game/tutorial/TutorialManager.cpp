/*
 * Steps through the tutorial's panels by a counter. ShowStep hides the panels, shows the one at
 * index, clears what the last step picked out and picks a control afresh. That control goes to the
 * spotlight as the original plus, for an interface control, a copy made here; the spotlight then
 * keeps the shade, hand and copy in place. The button handlers differ in sound and stored key, and
 * both Next on the last step and Skip finish in End.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TutorialKeys.h"
#include "game/tutorial/TutorialSpotlight.h"

namespace gushwell {
namespace {

// The copy only draws the control: it takes no press, and its controls
// run nothing (a copied button still names the original's handlers).
void DrawOnly(gw::GameObject& copy) {
    // A control with a canvas of its own brings it along in the copy, so that one is reused and a
    // second is added only when there is none.
    auto* canvas = copy.GetComponent<gw::Canvas>();
    if (!canvas) canvas = copy.AddComponent<gw::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = TutorialManager::kCopySortingOrder;
    auto* group = copy.AddComponent<gw::CanvasGroup>();
    group->blocksRaycasts = false;
    for (auto* control : copy.GetComponentsInChildren<gw::Selectable>(true)) control->SetEnabled(false);
}

// The reference is emptied as well, so a second call finds nothing to take away.
void TakeAway(gw::Ref<gw::GameObject>& copy) {
    if (auto* c = copy.Get()) {
        // Gone from view and from look-ups at once; destroyed at the frame's end.
        c->SetActive(false);
        gw::Destroy(c);
    }
    copy.Reset();
}

}  // namespace

void TutorialManager::Start() {
    SoundManager::Play(&SoundManager::alert);
    index = 0;
    ShowStep();
}

void TutorialManager::ShowStepMenuPanel() { ShowStep(); }

void TutorialManager::ShowStepGamePanel() { ShowStep(); }

void TutorialManager::ShowStep() {
    for (const auto& panel : stepPanel)
        if (auto* p = panel.Get()) p->SetActive(false);
    const auto steps = static_cast<int32_t>(stepPanel.size());
    if (index >= 0 && index < steps)
        if (auto* p = stepPanel[index].Get()) p->SetActive(true);
    // Clearing comes before picking: a step whose controls are all hidden must not keep the copy,
    // hand or hole of the step before.
    CloseInteractPanel();
    // With five steps, index 4 gives 5 >= 5 and the label reads "Done"; index 3 still reads
    // "Next".
    if (auto* label = nextLabel.Get()) label->SetText(index + 1 >= steps ? kLastLabel : kNextLabel);
    if (const int32_t target = PickTarget(); target >= 0) ShowInteractPanel(target);
}

int32_t TutorialManager::PickTarget() const {
    if (index < 0 || index >= static_cast<int32_t>(stepTargets.size())) return -1;
    int32_t shown = -1;
    for (const int32_t k : stepTargets[index]) {
        if (k < 0 || k >= static_cast<int32_t>(stepInteract.size())) continue;
        auto* object = stepInteract[k].Get();
        if (!object || !object->activeInHierarchy()) continue;
        if (TutorialSpotlight::OnScreen(*object)) return k;
        // Remembered while the search goes on: if target 4 is shown but off screen and target 6 is
        // on screen, 6 wins; without 6 the answer is 4.
        if (shown < 0) shown = k;
    }
    return shown;
}

void TutorialManager::ShowInteractPanel(int32_t interact) {
    if (interact < 0 || interact >= static_cast<int32_t>(stepInteract.size())) return;
    gw::GameObject* original = stepInteract[interact].Get();
    // A hidden control has nothing on screen to pick out.
    if (!original || !original->activeInHierarchy()) return;
    // One copy at a time: picking out another control takes the last one away.
    TakeAway(selectStep);
    gw::GameObject* copy = nullptr;
    if (original->GetComponent<gw::RectTransform>()) {
        // The copy becomes a sibling of the tutorial panel, outside its fade, so hiding the panel
        // does not hide it and End has to take it away.
        copy = gw::Instantiate(*original, gameObject()->parent());
        if (copy) {
            DrawOnly(*copy);
            selectStep = copy;
        }
    }
    if (auto* s = spotlight.Get()) s->Point(original, copy);
    if (auto* hand = handPos.Get()) hand->gameObject()->SetActive(true);
    if (auto* anim = handAnim.Get()) anim->Restart("show");
}

void TutorialManager::CloseInteractPanel() {
    TakeAway(selectStep);
    if (auto* hand = handPos.Get()) hand->gameObject()->SetActive(false);
    if (auto* anim = handAnim.Get()) anim->PauseAll();
    if (auto* s = spotlight.Get()) s->Point(nullptr, nullptr);
}

void TutorialManager::Next(const char* key) {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    const auto steps = static_cast<int32_t>(stepPanel.size());
    // Capped at the step count: with three steps, a press at index 2 gives 3 and ends the
    // tutorial, and a further press stays at 3.
    index = std::min(index + 1, steps);
    if (index < steps)
        ShowStep();
    else
        End(key);
}

void TutorialManager::End(const char* key) {
    CloseInteractPanel();
    if (auto* anim = PanelAnim.Get()) anim->Restart("out");
    // Stored at once, without waiting for the fade to finish.
    gw::PlayerPrefs::SetInt(key, 1);
}

void TutorialManager::NextMenuButton() { Next(TutorialKeys::kMenu); }

void TutorialManager::NextGameButton() { Next(TutorialKeys::kGame); }

void TutorialManager::SkipMenuButton() {
    SoundManager::Play(&SoundManager::claim);
    End(TutorialKeys::kMenu);
}

void TutorialManager::SkipGameButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    End(TutorialKeys::kGame);
}

}  // namespace gushwell
