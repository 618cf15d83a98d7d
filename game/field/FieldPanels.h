#pragma once
// The field screen's panels as blueprints, one function each: the top bar
// (the field's name and the trip back to the map), the pump shop and its
// rows, the purchase confirmation, the maintenance and overhaul fee
// confirmations, the two transitions, a pump's timer panel and the coin of a
// claim. The field scene places them on its canvas.
//
//   Canvas/TopBar, Canvas/nameArea, Canvas/TravelRegionButton
//   Canvas/BuyOilPanel/oilsBuy/oilsBuy<env>, Canvas/BuyOilPanel/CancelSound
//   Canvas/confirmOilPanel/confirmPicture, confirmName, confirmPrice, ConfirmBuyMachine, CancelBuyMachine
//   Canvas/MaintenanceOilPanel/MaintenanceOilPrice, MaintenanceButton, CancelSound (and Overhaul...)
//   Canvas/PumpTimers/Plot<i>/TimerPlayPanel/timeCountdown, CountdownImg
#include <vector>

#include "engine/blueprint/Node.h"
#include "game/foundation/Territory.h"

namespace gushwell {

class FieldPanels {
public:
    // The panels over the field, in drawing order.
    static std::vector<gw::Node> All(Territory territory = Territory::LAND);

    static gw::Node TopBar();
    static gw::Node NameArea();
    static gw::Node TravelRegionButton();
    // The rows show the territory's pump models.
    static gw::Node ShopPanel(Territory territory = Territory::LAND);
    // The shop's row for the pump model `env`, shown once a list offers it.
    static gw::Node ShopRow(int env, Territory territory = Territory::LAND);
    static gw::Node ConfirmPanel();
    static gw::Node MaintenancePanel();
    static gw::Node OverhaulPanel();
    static gw::Node TransitionIn();
    static gw::Node TransitionOut();
    // The timer panel of plot `index`, standing on its pump.
    static gw::Node PumpTimer(int index);
    // A coin of a claim's burst.
    static gw::Node Coin();
};

}  // namespace gushwell
