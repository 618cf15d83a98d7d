/*
 * Drives the map screen between the session object, which sends the requests, and the panels,
 * which show the results. A tapped pin stores its field as the selection, and the buy and enter
 * handlers later send that stored selection, not what the panel displays. Session results come
 * back through the public setters, which refresh the pins and, if the selected field turns out to
 * be owned, the open buy panel. Banner cards share one container and one index, and each card's
 * destruction moves that index on. Panel references are tested before use, so an absent one skips
 * its step.
 */
#include "game/map/UIMainManager.h"

#include <string_view>

#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TutorialKeys.h"
#include "game/foundation/WholeNumber.h"
#include "game/map/UIBanner.h"
#include "game/map/UIMiningSite.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {
namespace {

void Show(const gw::Ref<gw::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

bool Shown(const gw::Ref<gw::GameObject>& object) {
    auto* o = object.Get();
    return o && o->activeSelf();
}

void Write(const gw::Ref<gw::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

// An env code as an index: a decimal whole number, else -1.
int EnvIndex(const std::string& env) {
    const auto k = WholeNumber::Parse(env);
    return k && *k >= 0 ? *k : -1;
}

}  // namespace

// The username prompt has to open here, before Start, because Start reads its visibility to decide
// whether the tutorial may show yet.
void UIMainManager::Awake() {
    SceneSingleton::Awake();
    data = gw::FindObjectOfType<DatabaseManager>();
    auto* session = data.Get();
    if (session && (session->username.empty() || session->username == "null")) {
        Show(usernamePanel, true);
        if (auto* tween = usernamePanelAnim.Get()) tween->Restart("in");
    }
    if (session) session->GetMiningRegion();
    if (session && session->transitionIn) StartTask(TransitionOut());
}

void UIMainManager::Start() {
    // With the prompt open the tutorial waits; CallbackInputUsername makes the same check once the
    // name is saved.
    if (!Shown(usernamePanel)) ShowTutorialIfDue();
    auto* session = data.Get();
    if (session && session->showBanner) {
        session->GetListBanner();
        // The flag lives on the session, so clearing it keeps a later Start from asking for the
        // banners again until something sets it.
        session->showBanner = false;
    }
}

void UIMainManager::ShowTutorialIfDue() {
    // A missing key reads as 0, so a player with no stored progress gets the tutorial.
    if (gw::PlayerPrefs::GetInt(TutorialKeys::kMenu, 0) == 0) Show(TutorialPanel, true);
}

gw::Task UIMainManager::TransitionOut() {
    auto* animator = transitionOut.Get();
    double length = 0;
    if (animator) {
        animator->gameObject()->SetActive(true);
        animator->Play("transOut");
        // Read after Play so that it measures the "transOut" state; without an animator the length
        // stays 0.
        length = animator->GetCurrentStateLength();
    }
    SoundManager::Play(&SoundManager::transitionOut);
    co_await gw::WaitForSeconds(length);
    // Both references are looked up again because their objects may have gone during the wait.
    if (auto* a = transitionOut.Get()) a->gameObject()->SetActive(false);
    if (auto* session = data.Get()) session->transitionIn = false;
}

UIMiningSite* UIMainManager::SiteOf(const std::string& env) const {
    for (const auto& ref : miningSite)
        if (auto* site = ref.Get(); site && site->env == env) return site;
    return nullptr;
}

// Matches pins to records by env code, and the first matching record wins. A pin with no record
// keeps the data it had, including an empty uid if it never received one.
void UIMainManager::SetBuildings(const gw::JsonNode& list) {
    for (const auto& ref : miningSite) {
        auto* site = ref.Get();
        if (!site) continue;
        for (const gw::JsonNode entry : list) {
            if (entry["envCode"].AsString() != site->env) continue;
            site->SetDataButton(entry["uid"].AsString(), entry["price"].AsFloat(), entry["name"].AsString(),
                                entry["owned"].AsBool());
            ShowOwnedIfSelected(*site);
            break;
        }
    }
}

void UIMainManager::SetBuilding(const gw::JsonNode& field) {
    const std::string env = field["envCode"].AsString();
    auto* site = SiteOf(env);
    if (!site) return;
    site->SetDataButton(field["uid"].AsString(), field["price"].AsFloat(), field["name"].AsString(),
                        field["owned"].AsBool());
    ShowOwnedIfSelected(*site);
}

void UIMainManager::ShowOwnedIfSelected(const UIMiningSite& site) {
    // The open buy panel shows the bought field as owned, so it is not bought twice.
    if (site.env == envSelect && site.owned) {
        // BuyMiningButton tests this flag, so the purchase is refused by state as well as by the
        // disabled button.
        selectedOwned_ = true;
        ShowBuyState(kOwnedLabel);
    }
}

void UIMainManager::BuyBuildingEnded() { purchaseInFlight_ = false; }

// Stores the selection, then opens one of the two panels and hides the other. An owned field opens
// the travel panel only when it is also available; an owned one without a uid, outside the guest
// session, falls through to the buy panel with the "Not available yet" label.
void UIMainManager::SetBuildingDetailPanel(const std::string& numb, const std::string& env, const std::string& name,
                                           float price, const std::string& id, bool owned) {
    numbSelect = numb;
    envSelect = env;
    uidMiningSelect = id;
    selectedOwned_ = owned;
    // Depends on uidMiningSelect, so it must come after the assignments above, or it would judge
    // the previously selected field.
    const bool available = SelectedAvailable();
    if (owned && available) {
        Write(nameMiningTravel, name);
        Show(miningBuyPanel, false);
        Show(miningTravelPanel, true);
        return;
    }
    Write(nameMining, name);
    Write(priceMining, FormatBalance(price));
    if (auto* cost = buyCost.Get()) {
        auto* session = data.Get();
        cost->Show(price, session ? session->GetUSDT() : 0, session && session->isDemo());
    }
    // An env code with no picture or description shows none.
    const int k = EnvIndex(env);
    // EnvIndex gives -1 for a code that is not a whole number, and the upper bound catches codes
    // beyond the table: with six entries, "5" finds the last one and "6" clears the picture.
    if (auto* image = regionImg.Get())
        image->SetSprite(k >= 0 && k < static_cast<int>(regionImgs.size()) ? regionImgs[k] : nullptr);
    Write(regionDescText, k >= 0 && k < static_cast<int>(regionDesc.size()) ? regionDesc[k] : "");
    ShowBuyState(available ? kBuyLabel : kUnavailableLabel);
    Show(miningTravelPanel, false);
    Show(miningBuyPanel, true);
}

bool UIMainManager::SelectedAvailable() const {
    // A pin whose record has not come from the server has no uid to send.
    // The guest's pins never get one; its buttons keep their local behaviour.
    auto* session = data.Get();
    return !uidMiningSelect.empty() || (session && session->isDemo());
}

void UIMainManager::ShowBuyState(const char* label) {
    // Wrapping the label in a string_view compares the characters; comparing two plain pointers
    // would compare addresses.
    if (auto* button = buyMiningButton.Get()) button->interactable = std::string_view(label) == kBuyLabel;
    Write(buyMiningLabel, label);
}

std::string UIMainManager::FormatBalance(float balance) {
    // A price within the tolerance of a whole number drops its decimals: 1500 takes the grouped
    // pattern, while 12.5 takes the one with two decimals.
    return gw::NumberFormat::FormatFloat(balance, gw::NumberFormat::IsNearWhole(balance, 0.01) ? "#,##0" : "F2");
}

void UIMainManager::SaveUsernameAccount() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    auto* session = data.Get();
    if (!session) return;
    // A missing input field is treated like an empty name and gets the same message.
    const std::string name = inputUsername ? inputUsername->text() : "";
    if (name.empty()) {
        session->SetShowInformation("Username cannot be empty !");
        return;
    }
    session->SaveChangeUsername(name, true);
}

void UIMainManager::CallbackInputUsername() {
    // The "out" tween hides the panel when it completes, so nothing here deactivates it.
    if (auto* tween = usernamePanelAnim.Get()) tween->Restart("out");
    ShowTutorialIfDue();
}

void UIMainManager::EnterMiningButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (!SelectedAvailable()) return;
    if (auto* session = data.Get()) session->OpenGetMiningRegion(uidMiningSelect, numbSelect);
}

void UIMainManager::BuyMiningButton() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    auto* session = data.Get();
    // A purchase in flight, or one that succeeded, is not sent again; nor
    // one for a field the server has not listed.
    if (!session || purchaseInFlight_ || selectedOwned_ || !SelectedAvailable()) return;
    // Set before the request, so that a BuyBuildingEnded arriving during the call is not
    // overwritten. Until that call clears it, further presses are ignored for every field, not
    // just this one. The guest's purchases never set it.
    purchaseInFlight_ = !session->isDemo();
    session->BuyBuilding(envSelect, uidMiningSelect);
}

void UIMainManager::CloseMiningPanel() {
    // A close button sounds like every other close button, not like a click.
    SoundManager::Play(&SoundManager::close);
    Show(miningBuyPanel, false);
    Show(miningTravelPanel, false);
}

void UIMainManager::GetListBanner(const gw::JsonNode& bannerData) {
    // A list without cards shows no panel: nothing could close it.
    if (!bannerData.IsArray() || bannerData.Size() == 0) return;
    Show(bannerPanel, true);
    auto* container = contenBanner.Get();
    if (!container) return;
    // The cards lie one over the other and go one by one: a longer list than
    // a player would close makes no more cards.
    size_t dropped = 0;
    for (const gw::JsonNode entry : bannerData) {
        // Cards already in the container count towards the limit. Starting empty, a list of 23
        // entries makes 20 cards and leaves dropped at 3; the loop runs on only to count the rest
        // for the warning.
        if (container->childCount() >= kMaxBannerCards) {
            ++dropped;
            continue;
        }
        auto* card = gw::Blueprint::Instantiate(cardBanner, container);
        auto* banner = card ? card->GetComponent<UIBanner>() : nullptr;
        if (banner)
            banner->SetShowData(entry["imgUrl"].AsString(), entry["type"].AsString(), entry["redirect"].AsString());
    }
    if (dropped > 0)
        CustomDebug::LogWarning("banners: " + std::to_string(dropped) + " left out, at most " +
                                std::to_string(kMaxBannerCards) + " cards are shown");
    shownBanner_ = 0;
    ShowBanner(nullptr);
}

// Gathers the remaining cards first, because shownBanner_ is a position among those and not a
// child index of the container. An index past the end returns to 0, which gives NextBanner its
// wrap: with three cards, 3 becomes 0. The count and the next button appear only when there are at
// least two cards.
void UIMainManager::ShowBanner(const gw::GameObject* leaving) {
    // One card is on screen (first the list's first); the others are neither
    // drawn nor tapped, but keep fetching their pictures.
    auto* container = contenBanner.Get();
    if (!container) return;
    std::vector<gw::GameObject*> cards;
    for (size_t i = 0; i < container->childCount(); ++i)
        if (gw::GameObject* card = container->GetChild(i); card != leaving && !card->IsDestroyed()) cards.push_back(card);
    if (shownBanner_ >= cards.size()) shownBanner_ = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (auto* group = cards[i]->GetComponent<gw::CanvasGroup>()) {
            const bool shown = i == shownBanner_;
            group->SetAlpha(shown ? 1.0f : 0.0f);
            // Alpha alone would leave the hidden cards catching taps meant for the visible one.
            group->interactable = group->blocksRaycasts = shown;
        }
    }
    const bool several = cards.size() > 1;
    Write(bannerCount, several ? std::to_string(shownBanner_ + 1) + " / " + std::to_string(cards.size()) : "");
    Show(nextBanner, several);
    if (auto* count = bannerCount.Get()) count->gameObject()->SetActive(several);
}

void UIMainManager::NextBanner() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    ++shownBanner_;
    ShowBanner(nullptr);
}

// Keeps shownBanner_ on the right card while one leaves. With A, B, C and B shown (index 1): if A
// goes, its position 0 is below 1, so the index drops to 0 and B stays; if B goes, the index stays
// 1 and C moves into it. If C goes while shown at 2, ShowBanner wraps to A.
void UIMainManager::CloseBanner(const gw::GameObject* leaving) {
    // The card being destroyed still counts: fewer than two means it was the last.
    auto* container = contenBanner.Get();
    if (!container) return;
    if (container->childCount() < 2) StartTask(DisableBannerPanelLater());
    // The card after the one that goes takes its place.
    size_t index = 0;
    for (size_t i = 0; i < container->childCount(); ++i) {
        // Tested before IsDestroyed, since the leaving card may already be marked as destroyed and
        // would otherwise be passed over. A null argument matches no child and leaves the index
        // alone.
        if (container->GetChild(i) == leaving) {
            if (index < shownBanner_) --shownBanner_;
            break;
        }
        if (!container->GetChild(i)->IsDestroyed()) ++index;
    }
    ShowBanner(leaving);
}

gw::Task UIMainManager::DisableBannerPanelLater() {
    co_await gw::WaitForSeconds(0.2);
    DisableBannerPanel();
}

void UIMainManager::DisableBannerPanel() { Show(bannerPanel, false); }

void UIMainManager::CloseAllBanner() {
    auto* container = contenBanner.Get();
    if (!container) return;
    // The index walk relies on Destroy leaving the children in place during the loop; removal at
    // once would shift them and skip every second card. Hiding the panel is left to CloseBanner,
    // which each card's OnDestroy calls.
    for (size_t i = 0; i < container->childCount(); ++i) gw::Destroy(container->GetChild(i));
}

}  // namespace gushwell
