// The inbox (the unread badge, the message list, the opened message and its
// attachment's claim with its pop-ups), the referral list and the sharing of
// the referral code through the share sheet.
#include "engine/app/Application.h"
#include "engine/net/Url.h"
#include "engine/services/PlatformServices.h"
#include "engine/text/DateFormat.h"
#include "engine/text/NumberFormat.h"
#include "game/account/AccountText.h"
#include "game/account/UIMessageButton.h"
#include "game/account/UIReferral.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"
#include "game/session/DeploymentSettings.h"

namespace gushwell {

using edit::Show;
using edit::Write;

namespace {

void Click() { SoundManager::Play(&SoundManager::ButtonMainGame); }

}  // namespace

// Always asks for page 1, whatever page the list showed before. The page size is read from the
// list's own bar, the one SelectPagePagination uses for later pages.
void UIUserManager::GetInboxMailButton() {
    Click();
    if (auto* session = data.Get()) session->GetListMessage(1, Pagination::LimitOf(paginationListMessage));
}

void UIUserManager::GetInboxNotifButton() {
    Click();
    if (auto* session = data.Get()) session->GetUnreadCountMessage();
}

void UIUserManager::ClaimInboxButton() {
    Click();
    if (auto* session = data.Get()) session->ClaimInbox(edit::TextOf(claimIdMessage));
}

void UIUserManager::ButtonHistoryReferral() {
    Click();
    if (auto* session = data.Get()) session->GetListReferral(1, Pagination::LimitOf(paginationListReferral));
}

void UIUserManager::ShareTextButton() {
    Click();
    // isProcessing is set by ShareTextInAnroid until the game is in front again, so a press during
    // a running share clicks but starts no second one.
    if (!isProcessing) StartTask(ShareTextInAnroid());
}

// The code appears as it is in the readable line but escaped in the link, where a reserved
// character would otherwise break the query. The base is joined directly to "invitation?ref=", so
// it has to bring its own trailing slash.
std::string UIUserManager::ShareText(const std::string& code, const std::string& invitationBase) {
    return "Use my code and get 5 USDC for Free!! \nLet's play now and snag more rewards!!\nReferral Code : " + code +
           "\nRegister Now " + invitationBase + "invitation?ref=" + gw::Url::EscapeValue(code);
}

gw::Task UIUserManager::ShareTextInAnroid() {
    auto* session = data.Get();
    // Without a session the code is empty and the text is still built. It is complete before the
    // first wait, so a later change of session cannot alter it.
    const std::string text =
        ShareText(session ? session->referralCode : std::string(), DeploymentSettings::Load().invitationUrl);
    isProcessing = true;
    // In the editor, or without platform services, no sheet opens, yet the steps below still run
    // and release isProcessing.
    if (auto* services = gw::PlatformServices::Find(); services && !gw::Application::isEditor())
        services->shareSheet().Share({gw::ShareSheet::kActionSend, "text/plain", "Gushwell!", text, "Share game"});
    // The sheet takes the game out of focus as it opens: from the next frame
    // on, the share lasts until the game is in front again.
    co_await gw::NextFrame{};
    // Tested straight after the share call, isFocus could still be true and the wait would end at
    // once. While it stays false, ShareTextButton ignores further presses.
    co_await gw::WaitUntil([this] { return isFocus; });
    isProcessing = false;
}

void UIUserManager::RefreshUIGetCountMessage(bool active) { Show(notifMessage, active); }

void UIUserManager::GetListMessage(const gw::JsonNode& messageData, const gw::JsonNode& meta) {
    RebuildList(contenListMessage, rowMessage, noInboxImg, paginationListMessage, messageData, meta,
                [](gw::GameObject& row, const gw::JsonNode& e, int) {
                    // A row whose prefab lacks UIMessageButton stays in the list unfilled.
                    if (auto* m = row.GetComponent<UIMessageButton>())
                        m->SetData(e["uid"].AsString(), e["title"].AsString(), e["message"].AsString(),
                                   e["createdAt"].AsString(), e["isRead"].AsBool());
                });
}

void UIUserManager::ReqOpenMessage(const std::string& idMsg) {
    if (auto* session = data.Get()) session->OpenMessage(idMsg);
    // The panel opens without waiting for the reply, and even when there is no session; SetMessage
    // fills in the message separately.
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
    // messageClaim refers to a component, so its game object is switched here by hand instead of
    // through Show.
    auto* claim = messageClaim.Get();
    if (isClaimable) {
        // The text object is the only place the id is kept here: ClaimInboxButton reads it back
        // when pressed, so it must be written for every claimable message.
        Write(claimIdMessage, idMessage);
        if (claim) claim->gameObject()->SetActive(true);
        Show(messageClaimed, isClaimed);
    } else {
        if (claim) claim->gameObject()->SetActive(false);
        // isClaimed counts only for a claimable message; for any other the claimed mark is hidden
        // even if the flag is true.
        Show(messageClaimed, false);
    }
}

void UIUserManager::CallbackClaimInbox(float claimValue, const std::string& title) {
    const std::string amount = AccountText::Plus(claimValue);
    // The match is exact, including case. Every other title, an empty one too, gets the general
    // pop-up, with the same amount text.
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
                    // RebuildList counts positions from 0, hence the + 1: position 0 shows as 01
                    // and position 11 as 12. The reward is read from the nested
                    // referrerRewardRecord object.
                    if (auto* r = row.GetComponent<UIReferral>())
                        r->SetShowData(gw::NumberFormat::Format(position + 1, "0#"), e["gameId"].AsString(),
                                       e["username"].AsString(), e["referrerRewardRecord"]["total"].AsFloat());
                });
}

}  // namespace gushwell
