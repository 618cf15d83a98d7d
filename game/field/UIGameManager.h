#pragma once
// The screen controller of a field scene: the field's name, the pump shop
// for the tapped plot with its confirmation, the maintenance and overhaul
// fee confirmations, the trip back to the map, and when the field tutorial
// shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/JsonNode.h"
#include "engine/ui/Image.h"
#include "game/foundation/CostLines.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/Territory.h"

namespace gw {
class Animator;
class Button;
class Text;
}  // namespace gw

namespace gushwell {

class DatabaseManager;
class MaintenanceMachine;
class OverhaulMachine;
class UIBuyMachineButton;

class UIGameManager : public SceneSingleton<UIGameManager> {
public:
    using Teritory = Territory;

    gw::Ref<DatabaseManager> data;
    Teritory type = Teritory::LAND;
    std::vector<gw::Ref<UIBuyMachineButton>> oilsBuy;
    gw::Ref<gw::GameObject> BuyOilPanel;
    gw::Ref<gw::GameObject> confirmOilPanel;
    gw::Ref<gw::Button> ConfirmBuyMachine;
    // What the confirmation buys and what it costs.
    gw::Ref<gw::Image> confirmPicture;
    gw::Ref<gw::Text> confirmName;
    gw::Ref<gw::Text> confirmPrice;
    gw::Ref<CostLines> confirmCost;
    gw::Ref<gw::Text> nameArea;
    gw::Ref<gw::GameObject> MaintenanceOilPanel;
    gw::Ref<gw::Text> MaintenanceOilPrice;
    gw::Ref<gw::GameObject> OverhaulOilPanel;
    gw::Ref<gw::Text> OverhaulOilPrice;
    gw::Ref<CostLines> maintenanceCost;
    gw::Ref<CostLines> overhaulCost;
    gw::Ref<gw::GameObject> transitionInPanel;
    gw::Ref<gw::Animator> transitionOutPanel;
    // The field tutorial (game/tutorial), shown once the field is in view
    // while the player has not been through it.
    gw::Ref<gw::GameObject> TutorialPanel;
    int32_t selectIndex = 0;
    gw::Ref<UIBuyMachineButton> uiBuyMachine;
    gw::Ref<MaintenanceMachine> cleanMachine;
    int32_t cleanIndex = 0;
    gw::Ref<OverhaulMachine> overhaulMachine;
    int32_t brokenIndex = 0;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        using C = UIGameManager;
        return std::tuple(GW_FIELD(C, oilsBuy), GW_FIELD(C, BuyOilPanel), GW_FIELD(C, confirmOilPanel),
                          GW_FIELD(C, ConfirmBuyMachine), GW_FIELD(C, nameArea), GW_FIELD(C, MaintenanceOilPanel),
                          GW_FIELD(C, MaintenanceOilPrice), GW_FIELD(C, OverhaulOilPanel), GW_FIELD(C, OverhaulOilPrice),
                          GW_FIELD(C, transitionInPanel), GW_FIELD(C, transitionOutPanel), GW_FIELD(C, confirmPicture),
                          GW_FIELD(C, confirmName), GW_FIELD(C, confirmPrice), GW_FIELD(C, confirmCost),
                          GW_FIELD(C, maintenanceCost), GW_FIELD(C, overhaulCost), GW_FIELD(C, TutorialPanel));
    }

    // The fee text: one to four decimals by how near the fee is to a whole
    // number, a grouped whole number when nearer than 0.0001.
    static std::string FormatBalance2(float balance);

    void Awake() override;
    void Start() override;

    void ShowBuyMachinePanel(int32_t index);
    void SetBuyMachineList(const gw::JsonNode& machineData);
    void ShowMaintenancePanel(int32_t index, MaintenanceMachine* clean, float price);
    void ShowOverhaulPanel(int32_t index, OverhaulMachine* machine, float price);
    void OpenConfirmBuyMachine(UIBuyMachineButton* row);
    void BuyMachineButton(const std::string& machineUid);

    // Handlers bound to controls.
    void TravelRegionButton();
    void ButtonSound();
    void CancelSound();
    void CancelBuyMachine();
    void MaintenanceButton();
    void OverhaulButton();

private:
    gw::Task TransitionOut();
    // The cost lines of a confirmation, for a price against the shop balance.
    void ShowCost(const gw::Ref<CostLines>& lines, double price) const;
    void ShowTutorialIfDue();
};

}  // namespace gushwell
