// What the inbox and referral requests hand to the panel: the unread badge,
// the message list, the opened message, the claim pop-ups and the referral
// list. The pages that show them bind the fields these methods write.
#include "engine/text/DateFormat.h"
#include "engine/text/NumberFormat.h"
#include "game/account/AccountText.h"
#include "game/account/UIMessageButton.h"
#include "game/account/UIReferral.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

using edit::Show;
using edit::Write;

void UIUserManager::RefreshUIGetCountMessage(bool active) { Show(notifMessage, active); }

void UIUserManager::GetListMessage(const gw::JsonNode& messageData, const gw::JsonNode& meta) {
    RebuildList(contenListMessage, rowMessage, noInboxImg, paginationListMessage, messageData, meta,
                [](gw::GameObject& row, const gw::JsonNode& e, int) {
                    if (auto* m = row.GetComponent<UIMessageButton>())
                        m->SetData(e["uid"].AsString(), e["title"].AsString(), e["message"].AsString(),
                                   e["createdAt"].AsString(), e["isRead"].AsBool());
                });
}

void UIUserManager::ReqOpenMessage(const std::string& idMsg) {
    if (auto* session = data.Get()) session->OpenMessage(idMsg);
    Show(inboxPanel, true);
}

void UIUserManager::SetMessage(const std::string& _titleMsg, const std::string& _dateMsg, const std::string& _message,
                               const std::string& idMessage, bool isClaimable, bool isClaimed) {
    Write(titleMsg, _titleMsg);
    Write(dateMsg, AccountText::Date(_dateMsg, gw::DateFormat::kDateTime12));
    Write(message, _message);
    Show(messagePanel, true);
    if (auto* tween = messagePanelAnim.Get()) tween->Restart("in");
    for (auto& anim : backAnim)
        if (auto* tween = anim.Get()) tween->Restart("in");
    auto* claim = messageClaim.Get();
    if (isClaimable) {
        Write(claimIdMessage, idMessage);
        if (claim) claim->gameObject()->SetActive(true);
        Show(messageClaimed, isClaimed);
    } else {
        if (claim) claim->gameObject()->SetActive(false);
        Show(messageClaimed, false);
    }
}

void UIUserManager::CallbackClaimInbox(float claimValue, const std::string& title) {
    const std::string amount = AccountText::Plus(claimValue);
    if (title == "Referral Giveaway") {
        Show(successClaimInboxGiveaway, true);
        Write(successClaimInboxGiveawayText, amount);
    } else {
        Show(successClaimInbox, true);
        Write(successClaimInboxText, amount);
    }
    SoundManager::Play(&SoundManager::claim);
}

void UIUserManager::GetListReferral(const gw::JsonNode& refData, const gw::JsonNode& meta) {
    // Each page numbers its rows from 01.
    RebuildList(contenListReferral, rowReferral, emptyRefImg, paginationListReferral, refData, meta,
                [](gw::GameObject& row, const gw::JsonNode& e, int position) {
                    if (auto* r = row.GetComponent<UIReferral>())
                        r->SetShowData(gw::NumberFormat::Format(position + 1, "0#"), e["gameId"].AsString(),
                                       e["username"].AsString(), e["referrerRewardRecord"]["total"].AsFloat());
                });
}

}  // namespace gushwell
