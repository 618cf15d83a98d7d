/*
 * Fills a map pin from a field's data and opens the detail panel when the pin is tapped.
 * SetDataButton stores the values and redraws the pin; both tap handlers go through ShowDetail,
 * which hands the stored values to the map.
 */
#include "game/map/UIMiningSite.h"

#include "game/foundation/SoundManager.h"
#include "game/map/UIMainManager.h"

namespace gushwell {

void UIMiningSite::Awake() { ShowState(); }

void UIMiningSite::SetDataButton(const std::string& uid, float newPrice, const std::string& name, bool isOwned) {
    UID = uid;
    price = newPrice;
    SetNameMining(name);
    owned = isOwned;
    ShowState();
}

void UIMiningSite::ShowState() {
    if (auto* mark = sale.Get()) mark->SetActive(!owned);
    if (auto* text = priceText.Get()) text->SetText(UIMainManager::FormatBalance(price));
}

void UIMiningSite::ShowEnterMining() { ShowDetail(); }

void UIMiningSite::ShowBuyMining() { ShowDetail(); }

void UIMiningSite::ShowDetail() {
    SoundManager::Play(&SoundManager::map);
    // The name is read back from its label, so a pin without nameText passes an empty one.
    if (auto* map = UIMainManager::instance.Get())
        map->SetBuildingDetailPanel("Mining " + env, env, nameText ? nameText->text() : "", price, UID, owned);
}

void UIMiningSite::SetNameMining(const std::string& name) {
    if (auto* text = nameText.Get()) text->SetText(name);
}

}  // namespace gushwell
