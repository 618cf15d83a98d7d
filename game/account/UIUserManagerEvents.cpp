// The events pages: the event list and an event's detail page with the
// player's points in it, the rewards that points redeem with the wallet
// dialog and the redemption's confirmation, and the redemption history.
#include <utility>

#include "engine/text/NumberFormat.h"
#include "game/account/UIEvent.h"
#include "game/account/UIRewardEvent.h"
#include "game/account/UIUserManager.h"
#include "game/account/UiEdits.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"
#include "game/style/Palette.h"

namespace gushwell {

using edit::Show;
using edit::Write;

namespace {

void Click() { SoundManager::Play(&SoundManager::ButtonMainGame); }

// Empties an entry so that the next opening of the dialog does not start with the previous wallet;
// an unset field is skipped.
void ClearEntry(const gw::Ref<gw::InputField>& field) {
    if (auto* f = field.Get()) f->SetText("");
}

}  // namespace

// Only asks for the list; the rows are built when the reply arrives in GetListEvents.
void UIUserManager::ButtonEvents() {
    if (auto* session = data.Get()) session->GetListEvent();
    Click();
}

void UIUserManager::ButtonGetRewardsEvents() {
    if (auto* session = data.Get()) session->GetRedeemList();
    Click();
}

// The overload without arguments is the button's handler and sends the request; the one taking a
// JsonNode draws the reply.
void UIUserManager::GetRedeemHistory() {
    if (auto* session = data.Get()) session->GetRedeemHistory();
    Click();
}

void UIUserManager::InputWalletReedemButton() {
    Click();
    auto* session = data.Get();
    if (!session) return;
    const std::string wallet = edit::TextOf(walletReedem);
    // An empty entry leaves the dialog open with its reward and row still set, so the player can
    // type and press again.
    if (wallet.empty()) {
        session->SetShowInformation("wallet cannot be empty !");
        return;
    }
    // The dialog closes at once; the row changes only when the server saved the wallet.
    session->InputWalletRedemRequest(uidReedem, wallet, uiRewardEvent);
    Show(inputWalletReedemPanel, false);
    ClearEntry(walletReedem);
}

void UIUserManager::ReedemRewardsButton() {
    Click();
    // Sends the uid that ConfirmReedemPanel stored when the row's redeem button was pressed.
    if (auto* session = data.Get()) session->ReedemRequest(uidReedem);
    Show(confirmReedemPanel, false);
    ClearEntry(walletReedem);
}

void UIUserManager::GetListEvents(const gw::JsonNode& evntData) {
    // The empty bar and meta arguments mark a list without pages; the two reward lists below are
    // built the same way.
    RebuildList(contenListEvents, rowEvent, emptyEventImg, {}, evntData, {},
                [](gw::GameObject& row, const gw::JsonNode& e, int) {
                    // A row whose prefab lacks the card component is left unfilled rather than
                    // stopping the rest of the list.
                    if (auto* card = row.GetComponent<UIEvent>())
                        card->SetShowData(e["id"].AsString(), e["bannerUrl"].AsString(), e["name"].AsString(),
                                          e["tickerUrl"].AsString(), e["descriptionShort"].AsString(),
                                          e["participants"].AsFloat(), e["participantsMax"].AsFloat(),
                                          e["descriptionLong"].AsString());
                });
}

// Each row gets its permissions from the reply itself: canInputAddress and canRedeem decide its
// covers, and the wallet is displayed only when it can no longer be entered.
void UIUserManager::GetListRedeemEvents(const gw::JsonNode& rewardsData) {
    RebuildList(contenListRedeemEvent, rowRedeemEvent, emptyRedeemEventImg, {}, rewardsData, {},
                [](gw::GameObject& row, const gw::JsonNode& e, int) {
                    if (auto* reward = row.GetComponent<UIRewardEvent>())
                        reward->SetShowData(e["uid"].AsString(), e["tickerUrl"].AsString(), e["ticker"].AsString(),
                                            e["canInputAddress"].AsBool(), e["walletAddress"].AsString(),
                                            e["canRedeem"].AsBool(), e["currentPoint"].AsDouble(),
                                            e["network"].AsString());
                });
}

void UIUserManager::GetRedeemHistory(const gw::JsonNode& historyData) {
    RebuildList(contenRedeemHistory, rowRedeemHistory, emptyRedeemHistoryImg, {}, historyData, {},
                [](gw::GameObject& row, const gw::JsonNode& e, int) {
                    // The history rows use the same component as the offers but its other setter,
                    // so they get no uid or network. The event's name takes the ticker's place,
                    // and the points are the redeemed amount rather than the current total.
                    if (auto* redeemed = row.GetComponent<UIRewardEvent>())
                        redeemed->SetShowHistory(e["tickerUrl"].AsString(), e["eventName"].AsString(),
                                                 e["amount"].AsDouble(), e["status"].AsString());
                });
}

void UIUserManager::SetDetailEventPanel(std::shared_ptr<const gw::Sprite> eventSprite,
                                        std::shared_ptr<const gw::Sprite>, const std::string& headerName,
                                        const std::string& shortDesc, float participants, const std::string& guideDesc) {
    // A banner that has not arrived leaves the picture's place empty.
    if (auto* image = imageBanner.Get()) {
        // The colour is chosen while the pointer still holds the sprite; the next line moves it
        // away, after which this test would see null.
        image->SetColor(eventSprite ? Palette::Untinted : Palette::Picture);
        image->SetSprite(std::move(eventSprite));
    }
    Write(Name_text, headerName);
    Write(shortDesc_text, shortDesc);
    Write(participants_text, gw::NumberFormat::General(participants) + " PEOPLE");
    Write(guide_text, guideDesc);
    // The list is hidden as the detail page opens, so the two pages are not shown over each other.
    Show(listEventPanel, false);
    Show(DetailEventPanel, true);
}

// Opens the wallet dialog for one row. The uid and row are stored first, since the dialog's
// confirm button receives no arguments and reads both from the panel.
void UIUserManager::SetInputWalletReedemPanel(const std::string& uid, const std::string& nameNetwork,
                                              UIRewardEvent* uiReward) {
    uidReedem = uid;
    // Held as a reference because a rebuilt list destroys its old rows, possibly while the wallet
    // is still being saved.
    uiRewardEvent = uiReward;
    Write(networkReedem_text, "(" + nameNetwork + ")");
    Show(inputWalletReedemPanel, true);
}

// Shares uidReedem with the wallet dialog, so the dialog opened last decides which reward is acted
// on; the stored row is left alone, as redeeming does not use it.
void UIUserManager::ConfirmReedemPanel(const std::string& uid) {
    uidReedem = uid;
    Show(confirmReedemPanel, true);
}

// Written apart from SetDetailEventPanel, which leaves this text untouched, so the points can be
// set independently of the page's other details.
void UIUserManager::SetRewardsEvent(float points) {
    Write(reward_text, gw::NumberFormat::General(points) + " POINT");
}

}  // namespace gushwell
