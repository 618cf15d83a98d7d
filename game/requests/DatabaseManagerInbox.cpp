// The inbox: the unread flag, a page of messages, opening one (which fetches
// the unread flag again) and claiming a message's attachment.
#include <string>
#include <utility>

#include "engine/net/Url.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/ToScreen.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void DatabaseManager::GetUnreadCountMessage() {
    // Nothing at all for the guest, not even the demo notice.
    if (Front()) StartTask(WaitGetUnreadCountMessage());
}

gw::Task DatabaseManager::WaitGetUnreadCountMessage() {
    ApiCall call = ApiCall::Get("inbox/feature").Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::RefreshUIGetCountMessage, reply["data"]["haveUnreadInbox"].AsBool());
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetListMessage(int pageNow, int limitPerPage) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetListMessage(pageNow, limitPerPage));
}

gw::Task DatabaseManager::WaitGetListMessage(int pageNow, int limitPerPage) {
    ApiCall call = ApiCall::Get("inbox/?page=" + std::to_string(pageNow) + "&limit=" + std::to_string(limitPerPage))
                       .Handles440()
                       .Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::GetListMessage, reply["data"], reply["meta"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::OpenMessage(std::string uid) {
    if (Front(ShowDemoNotice)) StartTask(WaitOpenMessage(std::move(uid)));
}

gw::Task DatabaseManager::WaitOpenMessage(std::string uid) {
    ApiCall call = ApiCall::Get("inbox/open?messageUid=" + gw::Url::EscapeValue(uid)).Handles440().Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        const gw::JsonNode data = reply["data"];
        const gw::JsonNode attachment = data["inboxMessageAttachment"];
        ToScreen(&UIUserManager::SetMessage, data["title"].AsString(), data["createdAt"].AsString(),
                 data["message"].AsString(), data["uid"].AsString(), attachment["isClaimable"].AsBool(),
                 attachment["isClaimed"].AsBool());
        // The unread flag again, without its front: no guest test, no loading panel of its own.
        StartTask(WaitGetUnreadCountMessage());
    };
    co_await Request(std::move(call));
}

void DatabaseManager::ClaimInbox(std::string messageId) {
    if (Front(ShowDemoNotice)) StartTask(WaitClaimInbox(std::move(messageId)));
}

gw::Task DatabaseManager::WaitClaimInbox(std::string messageId) {
    ApiCall call = ApiCall::Post("inbox/claim-attachment-v5", {{"messageUid", messageId}}).Handles440().Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        const gw::JsonNode data = reply["data"];
        // Only a number replaces the balance; without one nothing was credited that we know of.
        const gw::JsonNode credited = data["currentBalanceGame"];
        const float difference = credited.IsNumber() ? static_cast<float>(credited.AsDouble() - balanceGwelUSDC) : 0;
        ToScreen(&UIUserManager::AddUIBalanceAnim, difference);
        if (credited.IsNumber()) balanceGwelUSDC = credited.AsDouble();
        ToScreen(&UIUserManager::RefreshUIBalance);
        ToScreen(&UIUserManager::CallbackClaimInbox, difference, data["title"].AsString());
        SoundManager::Play(&SoundManager::claim);
    };
    co_await Request(std::move(call));
}

}  // namespace gushwell
