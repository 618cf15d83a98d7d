// Events and reward redemption: the event list, the player's points in an
// event (asked when its card is opened), the rewards that points redeem,
// a reward's wallet, the redemption (which fetches the rewards again) and
// the history of redemptions.
#include <string>
#include <utility>

#include "engine/net/Url.h"
#include "game/account/UIRewardEvent.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void DatabaseManager::GetListEvent() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetListEvent());
}

gw::Task DatabaseManager::WaitGetListEvent() {
    ApiCall call = ApiCall::Get("points/events").Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) { ToScreen(&UIUserManager::GetListEvents, reply["data"]); };
    co_await Request(std::move(call));
}

void DatabaseManager::GetEventProgress(std::string eventUid) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetEventProgress(std::move(eventUid)));
}

gw::Task DatabaseManager::WaitGetEventProgress(std::string eventUid) {
    ApiCall call = ApiCall::Get("points/" + gw::Url::EscapeValue(eventUid)).Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::SetRewardsEvent, reply["data"]["currentPoint"].AsFloat());
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetRedeemList() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetRedeemList());
}

gw::Task DatabaseManager::WaitGetRedeemList() {
    ApiCall call = ApiCall::Get("points/redeem/accounts").Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) { ToScreen(&UIUserManager::GetListRedeemEvents, reply["data"]); };
    co_await Request(std::move(call));
}

void DatabaseManager::InputWalletRedemRequest(std::string uid, std::string wallet, gw::Ref<UIRewardEvent> uiReward) {
    if (Front(ShowDemoNotice)) StartTask(WaitInputWalletRedem(std::move(uid), std::move(wallet), std::move(uiReward)));
}

gw::Task DatabaseManager::WaitInputWalletRedem(std::string uid, std::string wallet, gw::Ref<UIRewardEvent> uiReward) {
    ApiCall call = ApiCall::Post("points/" + gw::Url::EscapeValue(uid) + "/wallet", {{"walletAddress", wallet}})
                       .Handles440()
                       .Handles401();
    // A refusal shows its message too (the frame's failure), and leaves the row as it was.
    call.onSuccess = [this, wallet, uiReward](const gw::JsonNode& reply) {
        SetShowInformation(reply["message"].AsString());
        // Only the server's confirmation counts the wallet as saved.
        if (auto* row = uiReward.Get()) row->CallbackWalletInput(wallet);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::ReedemRequest(std::string uid) {
    if (Front(ShowDemoNotice)) StartTask(WaitReedemRequest(std::move(uid)));
}

gw::Task DatabaseManager::WaitReedemRequest(std::string uid) {
    ApiCall call = ApiCall::Post("points/" + gw::Url::EscapeValue(uid) + "/redeem").Handles440().Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        // The fresh list is asked through its front; this task still hides the
        // loading panel when it ends, so the list request runs without it.
        GetRedeemList();
        SetShowInformation(reply["message"].AsString());
        // Only a JSON number replaces the points; without one they stay.
        const gw::JsonNode point = reply["data"]["point"];
        if (point.IsObject()) {
            TakeBalance(point["currentPoint"], pointEvent);
            if (const gw::JsonNode icon = point["tickerUrl"]; icon.IsString()) spritePoint = icon.AsString();
        }
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetRedeemHistory() {
    if (Front(ShowDemoNotice)) StartTask(WaitGetRedeemHistory());
}

gw::Task DatabaseManager::WaitGetRedeemHistory() {
    ApiCall call = ApiCall::Get("points/redeem/history").Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(static_cast<void (UIUserManager::*)(const gw::JsonNode&)>(&UIUserManager::GetRedeemHistory),
                 reply["data"]);
    };
    co_await Request(std::move(call));
}

}  // namespace gushwell
