// Fields and pumps: the map's field list, buying and opening a field, the
// pump shop, buying a pump and the pump actions.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "engine/net/Url.h"
#include "game/account/UIUserManager.h"
#include "game/field/GameManager.h"
#include "game/field/MachineManager.h"
#include "game/field/UIGameManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"
#include "game/loader/LoadingScene.h"
#include "game/map/UIMainManager.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

// A key counts as held when it is present with a value that is not null.
bool Holds(const gw::JsonNode& data, const char* key) {
    const gw::JsonNode value = data[key];
    // Zero, false and empty text count as held, so a balance of 0 still takes its branch in
    // WaitUpdateMachineCondition.
    return !value.IsAbsent() && !value.IsNull();
}

}  // namespace

void DatabaseManager::GetMiningRegion() {
    if (Front()) StartTask(WaitGetMiningRegion());
}

gw::Task DatabaseManager::WaitGetMiningRegion() {
    ApiCall call = ApiCall::Get("fields/list").Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIMainManager::SetBuildings, reply["data"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::OpenGetMiningRegion(std::string uid, std::string name) {
    if (Front()) StartTask(WaitOpenGetMiningRegion(std::move(uid), std::move(name)));
}

gw::Task DatabaseManager::WaitOpenGetMiningRegion(std::string uid, std::string name) {
    ApiCall call = ApiCall::Get("fields/" + gw::Url::EscapeValue(uid)).Handles401();
    call.onSuccess = [this, name](const gw::JsonNode& reply) {
        // A record without its uid could not buy a pump or be fetched again:
        // refused like a failure with an empty message, and no field opens.
        const gw::JsonNode uid = reply["data"]["uid"];
        if (!uid.IsString() || uid.AsString().empty()) {
            SetShowInformation("");
            return;
        }
        // Stored before the scene load begins, and also when there is no loader. WaitBuyMachine
        // later reads the uid from this record, so the record has to be in place before a pump can
        // be bought.
        regionData = reply["data"];
        if (auto* loader = LoadingScene::instance.Get()) loader->LoadScene(name, this, 0);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::BuyBuilding(std::string env, std::string uid) {
    if (Front(ShowDemoNotice)) StartTask(WaitBuyBuilding(std::move(env), std::move(uid)));
}

// The code is not sent; the repeat after a refresh is the same call again.
gw::Task DatabaseManager::WaitBuyBuilding([[maybe_unused]] std::string env, std::string uid) {
    ApiCall call = ApiCall::Post("fields/v5/buy", {{"uid", uid}}).Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        const gw::JsonNode data = reply["data"];
        // The balance is taken before the refresh, so that the screen is refreshed with the new
        // amount already in place.
        TakeBalance(data["currentBalance"], balanceUSDC);
        ToScreen(&UIUserManager::RefreshUIBalanceShop);
        ToScreen(&UIMainManager::SetBuilding, data);
    };
    // The map takes another tap once the purchase is over, however it ended.
    call.onEnd = [] {
        ToScreen(&UIMainManager::BuyBuildingEnded);
    };
    // Copied rather than moved, so onEnd keeps its handler and a dropped call tells the map as
    // well.
    call.onDropped = call.onEnd;
    co_await Request(std::move(call));
}

void DatabaseManager::GetBuyMachine(std::string teritory) {
    // The guest's shop is the built-in list, for either territory.
    const auto guest = [] {
        // The built-in list is wrapped in "data" like a server reply, so the shop screen gets its
        // list the same way from both sources.
        ToScreen(&UIGameManager::SetBuyMachineList, GuestPumpShop()["data"]);
    };
    if (Front(guest)) StartTask(WaitGetBuyMachine(std::move(teritory)));
}

gw::Task DatabaseManager::WaitGetBuyMachine(std::string teritory) {
    ApiCall call = ApiCall::Get("pumps/?territory=" + gw::Url::EscapeValue(teritory)).Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIGameManager::SetBuyMachineList, reply["data"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::BuyMachine(int garagePos, std::string uidTaxi) {
    // The guest only hears the purchase.
    if (Front([] { SoundManager::Play(&SoundManager::success); }))
        StartTask(WaitBuyMachine(garagePos, std::move(uidTaxi)));
}

// Needs a field opened beforehand: userFieldUid comes from regionData as it stands when the call
// is built, not when the reply arrives. The position goes out as text, so a garagePos of 3 becomes
// "3".
gw::Task DatabaseManager::WaitBuyMachine(int garagePos, std::string uidTaxi) {
    ApiCall call = ApiCall::Post("pumps/v5/buy/" + gw::Url::EscapeValue(uidTaxi),
                                 {{"location", std::to_string(garagePos)}, {"userFieldUid", regionData["uid"].AsString()}})
                       .Handles440()
                       .Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        const gw::JsonNode data = reply["data"];
        TakeBalance(data["currentBalance"], balanceUSDC);
        ToScreen(&UIUserManager::RefreshUIBalanceShop);
        ToScreen(&GameManager::SetBuyMachine, data);
        SoundManager::Play(&SoundManager::success);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::UpdateMachineCondition(std::string machineUid, std::string condition) {
    if (Front(ShowDemoNotice)) StartTask(WaitUpdateMachineCondition(std::move(machineUid), std::move(condition)));
}

// Sends the action as part of the path, then applies the reply in two stages: the plot's effect
// and the balance at once, the full record later through ApplyMachineRecord. Because the loading
// panel is kept up, the success, failure and panel handlers each have to see that it is hidden, or
// it would stay on the screen.
gw::Task DatabaseManager::WaitUpdateMachineCondition(std::string machineUid, std::string condition) {
    // A success keeps the loading panel up until the record is applied.
    ApiCall call = ApiCall::Post("pumps/v5/" + gw::Url::EscapeValue(condition) + "/" + gw::Url::EscapeValue(machineUid))
                       .Handles401()
                       .KeepsLoadingPanelUp();
    call.onSuccess = [this, condition](const gw::JsonNode& reply) {
        const gw::JsonNode data = reply["data"];
        auto* field = GameManager::instance.Get();
        // A record whose location names no plot plays no effect (logged).
        if (auto* plot = field ? field->PlotOf(data, "pump action") : nullptr)
            field->CallbackUpdatePool(plot->indexMachine, condition);
        // The balance the server confirmed is written even when the field is gone.
        if (Holds(data, "currentBalanceGame")) {
            // Read before TakeBalance overwrites it, since the animation shows the difference:
            // 10.0 before and 12.5 after a claim gives 2.5.
            const double before = balanceGwelUSDC;
            // TakeBalance stands first so that it runs for every condition. With the operands
            // swapped, an action other than "claim" would skip it and leave the old balance.
            if (TakeBalance(data["currentBalanceGame"], balanceGwelUSDC) && condition == "claim")
                ToScreen(&UIUserManager::AddUIBalanceAnim, static_cast<float>(balanceGwelUSDC - before));
            ToScreen(&UIUserManager::RefreshUIBalance);
        } else if (Holds(data, "currentBalance")) {
            // Reached only when currentBalanceGame is not held; a reply carrying both changes the
            // game balance alone.
            TakeBalance(data["currentBalance"], balanceUSDC);
            ToScreen(&UIUserManager::RefreshUIBalanceShop);
        }
        // One of the two branches takes care of the panel: with a field, ApplyMachineRecord hides
        // it after its pause; without one there is no record to apply, so it goes at once.
        if (field)
            StartTask(ApplyMachineRecord(data));
        else
            HideLoadingPanel();
    };
    call.onFailure = [this](const gw::JsonNode& reply) {
        SetShowInformation(reply["message"].AsString());
        HideLoadingPanel();
    };
    call.onPanel = [this](ApiOutcome) { HideLoadingPanel(); };
    co_await Request(std::move(call));
}

// The record is taken by value because the coroutine outlives the success handler that starts it,
// and a reference could dangle during the pause. The panel is hidden last, so it covers both the
// pause and the update.
gw::Task DatabaseManager::ApplyMachineRecord(gw::JsonNode record) {
    co_await gw::WaitForSeconds(1.1);
    ToScreen(&GameManager::SetMachineData, record);
    HideLoadingPanel();
}

// Returns a copy of one JSON document, an object whose "data" is the list of offers, built on the
// first call and reused afterwards.
gw::JsonNode DatabaseManager::GuestPumpShop() {
    // The rows below fill these members by position, so a new order here must be matched in each
    // row. uid and tier are text while envCode and price are whole numbers, and the JSON keeps
    // those types.
    struct Offer {
        const char* uid;
        const char* tier;
        const char* name;
        int envCode;
        int price;
        double reward, claimInterval;
        int claimLimit;
        double maintenanceFee;
    };
    // Each tier has three offers that share reward, interval, limit and fee. envCode is the uid
    // minus one, and the price equals the tier except for the first offer, which costs 0: uid "8"
    // has tier "3", envCode 7 and price 3.
    static const Offer kOffers[] = {
        {"1", "1", "Sprout", 0, 0, 0.0472, 0.08, 1440, 3.4},
        {"2", "1", "Nodder", 1, 1, 0.0472, 0.08, 1440, 3.4},
        {"3", "1", "Dipper", 2, 1, 0.0472, 0.08, 1440, 3.4},
        {"4", "2", "Rocker", 3, 2, 0.1417, 0.08, 1440, 10.2},
        {"5", "2", "Piston", 4, 2, 0.1417, 0.08, 1440, 10.2},
        {"6", "2", "Crank", 5, 2, 0.1417, 0.08, 1440, 10.2},
        {"7", "3", "Derrick", 6, 3, 0.2833, 0.08, 1440, 20.4},
        {"8", "3", "Beam", 7, 3, 0.2833, 0.08, 1440, 20.4},
        {"9", "3", "Jack", 8, 3, 0.2833, 0.08, 1440, 20.4},
        {"10", "4", "Bore", 9, 4, 0.5667, 0.08, 1440, 40.8},
        {"11", "4", "Gusher", 10, 4, 0.5667, 0.08, 1440, 40.8},
        {"12", "4", "Tower", 11, 4, 0.5667, 0.08, 1440, 40.8},
        {"13", "5", "Titan", 12, 5, 1.4167, 0.08, 1200, 85},
        {"14", "5", "Colossus", 13, 5, 1.4167, 0.08, 1200, 85},
        {"15", "5", "Leviathan", 14, 5, 1.4167, 0.08, 1200, 85},
    };
    // The lambda runs once, when the first call gets here, and needs kOffers to be set up above
    // it.
    static const gw::JsonNode kShop = [] {
        gw::JsonNode::Json list = gw::JsonNode::Json::array();
        for (const Offer& o : kOffers) {
            gw::JsonNode::Json offer = gw::JsonNode::Json::object();
            offer["uid"] = o.uid;
            offer["tier"] = o.tier;
            offer["name"] = o.name;
            offer["envCode"] = o.envCode;
            offer["price"] = o.price;
            offer["reward"] = o.reward;
            offer["claimInterval"] = o.claimInterval;
            offer["claimLimit"] = o.claimLimit;
            offer["maintenanceFee"] = o.maintenanceFee;
            list.push_back(std::move(offer));
        }
        gw::JsonNode::Json shop = gw::JsonNode::Json::object();
        shop["data"] = std::move(list);
        return gw::JsonNode::FromJson(shop);
    }();
    return kShop;
}

}  // namespace gushwell
