/*
 * Runs the screens of a field scene: it opens the shop and the fee panels, remembers what each was
 * opened for, and acts on that when the player confirms. ShowBuyMachinePanel stores the plot
 * index, SetBuyMachineList fills the rows from a JSON list, OpenConfirmBuyMachine hooks one row to
 * the confirm button, and that row comes back through BuyMachineButton with its uid. The fee
 * panels keep the tapped target instead and call it back. The session in data is looked up in
 * Awake, and its absence is tolerated.
 */
#include "game/field/UIGameManager.h"

#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "game/field/MaintenanceMachine.h"
#include "game/field/OverhaulMachine.h"
#include "game/field/UIBuyMachineButton.h"
#include "game/foundation/CostLines.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TutorialKeys.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

void SetBacksound(const std::string& clip) {
    if (auto* sound = SoundManager::instance.Get()) sound->SetBacksound(clip);
}

void Show(const gw::Ref<gw::GameObject>& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

}  // namespace

std::string UIGameManager::FormatBalance2(float balance) {
    // The nearer the fee is to a whole number, the more decimals it gets: 2.5 is 0.5 away and
    // takes F1, 2.05 is 0.05 away and takes F2, while 3 is 0 away and takes the grouped form.
    const double d = gw::NumberFormat::WholeDistance(balance);
    const char* pattern = d >= 0.1 ? "F1" : d >= 0.01 ? "F2" : d >= 0.001 ? "F3" : d >= 0.0001 ? "F4" : "#,##0";
    return gw::NumberFormat::FormatFloat(balance, pattern);
}

void UIGameManager::Awake() {
    // This override hides the base version, so the base has to be called by name.
    SceneSingleton::Awake();
    data = gw::FindObjectOfType<DatabaseManager>(true);
}

void UIGameManager::Start() {
    if (auto* text = nameArea.Get(); text && data) text->SetText(data->regionData["name"].AsString());
    SetBacksound("InGame");
    StartTask(TransitionOut());
}

gw::Task UIGameManager::TransitionOut() {
    if (auto* panel = transitionOutPanel.Get()) {
        panel->gameObject()->SetActive(true);
        panel->Play("transOut");
        SoundManager::Play(&SoundManager::transitionOut);
        // Read after Play, since the length asked for is that of the current state.
        const double length = panel->GetCurrentStateLength();
        co_await gw::WaitForSeconds(length);
        // Fetched again, because the panel may have been destroyed during the wait.
        if (auto* p = transitionOutPanel.Get()) p->gameObject()->SetActive(false);
    }
    // Once the field is in view.
    ShowTutorialIfDue();
}

void UIGameManager::ShowTutorialIfDue() {
    // A key that was never stored reads as 0, so a new player gets the tutorial.
    if (gw::PlayerPrefs::GetInt(TutorialKeys::kGame, 0) == 0) Show(TutorialPanel, true);
}

void UIGameManager::TravelRegionButton() {
    Show(transitionInPanel, true);
    SoundManager::Play(&SoundManager::transitionIn);
    if (auto* loader = LoadingScene::instance.Get()) loader->LoadScene(SceneNames::kMap);
    if (auto* session = data.Get()) session->transitionIn = true;
    SetBacksound("Menu");
}

void UIGameManager::ButtonSound() { SoundManager::Play(&SoundManager::ButtonMainGame); }

void UIGameManager::CancelSound() { SoundManager::Play(&SoundManager::ButtonMainGame); }

void UIGameManager::ShowBuyMachinePanel(int32_t index) {
    if (auto* session = data.Get()) session->GetBuyMachine(TerritoryText(type));
    // Kept until the purchase is confirmed, when BuyMachineButton passes it to the session with
    // the uid.
    selectIndex = index;
    Show(BuyOilPanel, true);
}

void UIGameManager::SetBuyMachineList(const gw::JsonNode& machineData) {
    // All rows are hidden first, so a row whose code is not in the new list stays hidden.
    for (const auto& row : oilsBuy)
        if (row) row->gameObject()->SetActive(false);
    for (const auto& row : oilsBuy) {
        if (!row) continue;
        // The walk goes on past a match: of two entries with one code the later one sets the row.
        for (const gw::JsonNode& entry : machineData) {
            if (entry["envCode"].AsString() != row->envCode) continue;
            row->SetDataButton(entry["uid"].AsString(), entry["price"].AsDouble(), entry["name"].AsString());
            row->gameObject()->SetActive(true);
        }
    }
}

void UIGameManager::OpenConfirmBuyMachine(UIBuyMachineButton* row) {
    if (!row) return;
    // One pending row: a new confirmation replaces the one left open.
    if (auto* previous = uiBuyMachine.Get(); previous && previous != row) previous->UnbindConfirm();
    uiBuyMachine = row;
    if (auto* t = confirmName.Get()) t->SetText(row->nameText ? row->nameText->text() : "");
    if (auto* t = confirmPrice.Get()) t->SetText(UIBuyMachineButton::FormatBalance2(row->Price));
    if (auto* image = confirmPicture.Get()) image->SetSprite(row->picture ? row->picture->sprite() : nullptr);
    ShowCost(confirmCost, row->Price);
    Show(confirmOilPanel, true);
    // Confirming the same row again adds no second listener: it was not unhooked above, and
    // BindConfirm returns while one is held.
    row->BindConfirm();
}

void UIGameManager::ShowCost(const gw::Ref<CostLines>& lines, double price) const {
    auto* cost = lines.Get();
    auto* session = data.Get();
    // Without a session the balance counts as 0 and the mode as not demo.
    if (cost) cost->Show(price, session ? session->GetUSDT() : 0, session && session->isDemo());
}

void UIGameManager::BuyMachineButton(const std::string& machineUid) {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    // The row unhooked itself before calling here, so only the reference is left to drop.
    uiBuyMachine.Reset();
    if (auto* session = data.Get()) session->BuyMachine(selectIndex, machineUid);
}

void UIGameManager::CancelBuyMachine() {
    // Left hooked, this row would still be bought by the next click on the shared confirm button.
    if (auto* row = uiBuyMachine.Get()) row->UnbindConfirm();
    uiBuyMachine.Reset();
}

void UIGameManager::ShowMaintenancePanel(int32_t index, MaintenanceMachine* clean, float price) {
    // Held as a Ref, so a target destroyed while the panel is open leaves MaintenanceButton with
    // nothing to call.
    cleanMachine = clean;
    cleanIndex = index;
    if (auto* t = MaintenanceOilPrice.Get()) t->SetText(FormatBalance2(price));
    ShowCost(maintenanceCost, price);
    Show(MaintenanceOilPanel, true);
}

void UIGameManager::ShowOverhaulPanel(int32_t index, OverhaulMachine* machine, float price) {
    overhaulMachine = machine;
    brokenIndex = index;
    if (auto* t = OverhaulOilPrice.Get()) t->SetText(FormatBalance2(price));
    ShowCost(overhaulCost, price);
    Show(OverhaulOilPanel, true);
}

void UIGameManager::MaintenanceButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    Show(MaintenanceOilPanel, false);
    if (auto* clean = cleanMachine.Get()) clean->StartCleanPool();
}

void UIGameManager::OverhaulButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    // Closed before the target is looked up, so the panel goes away even when the target is gone.
    Show(OverhaulOilPanel, false);
    if (auto* machine = overhaulMachine.Get()) machine->StartRepairPool();
}

}  // namespace gushwell
