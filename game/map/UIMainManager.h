#pragma once
// The map screen's controller: the field pins with their buy and travel
// panels, the username prompt, the banner cards, the opening transition
// back from a field, and when the map tutorial shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/JsonNode.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "game/foundation/CostLines.h"
#include "game/foundation/SceneSingleton.h"

namespace gushwell {

class DatabaseManager;
class UIMiningSite;

class UIMainManager : public SceneSingleton<UIMainManager> {
public:
    gw::Ref<DatabaseManager> data;
    gw::Ref<gw::GameObject> usernamePanel;
    gw::Ref<gw::TweenComponent> usernamePanelAnim;
    gw::Ref<gw::InputField> inputUsername;
    std::vector<gw::Ref<UIMiningSite>> miningSite;
    gw::Ref<gw::GameObject> miningBuyPanel;
    gw::Ref<gw::GameObject> miningTravelPanel;
    gw::Ref<gw::Text> nameMiningTravel;
    gw::Ref<gw::Text> nameMining;
    gw::Ref<gw::Text> priceMining;
    // Indexed by the env code read as a whole number.
    std::vector<std::shared_ptr<const gw::Sprite>> regionImgs;
    gw::Ref<gw::Image> regionImg;
    std::vector<std::string> regionDesc;
    gw::Ref<gw::Text> regionDescText;
    // The buy button, which a bought field turns into an "owned" mark.
    gw::Ref<gw::Button> buyMiningButton;
    gw::Ref<gw::Text> buyMiningLabel;
    // What the field costs against the balance.
    gw::Ref<CostLines> buyCost;
    std::string numbSelect;
    std::string envSelect;
    std::string uidMiningSelect;
    gw::Ref<gw::GameObject> bannerPanel;
    gw::Ref<gw::GameObject> contenBanner;
    // Which card of how many is shown, and the way to the next.
    gw::Ref<gw::Text> bannerCount;
    gw::Ref<gw::GameObject> nextBanner;
    gw::Prefab cardBanner;
    // The account panel's events tab, bound by the scene that places both:
    // a "/event" banner clicks it.
    gw::Ref<gw::Button> EventButton;
    // The map tutorial (game/tutorial), shown while the player has not been through it.
    gw::Ref<gw::GameObject> TutorialPanel;
    gw::Ref<gw::Animator> transitionOut;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        using C = UIMainManager;
        return std::tuple(GW_FIELD(C, usernamePanel), GW_FIELD(C, usernamePanelAnim), GW_FIELD(C, inputUsername),
                          GW_FIELD(C, miningSite), GW_FIELD(C, miningBuyPanel), GW_FIELD(C, miningTravelPanel),
                          GW_FIELD(C, nameMiningTravel), GW_FIELD(C, nameMining), GW_FIELD(C, priceMining),
                          GW_FIELD(C, regionImg), GW_FIELD(C, regionDescText), GW_FIELD(C, buyMiningButton),
                          GW_FIELD(C, buyMiningLabel), GW_FIELD(C, bannerPanel), GW_FIELD(C, contenBanner),
                          GW_FIELD(C, TutorialPanel), GW_FIELD(C, transitionOut), GW_FIELD(C, buyCost),
                          GW_FIELD(C, bannerCount), GW_FIELD(C, nextBanner));
    }

    static constexpr const char* kBuyLabel = "Buy";
    static constexpr const char* kOwnedLabel = "Owned";
    static constexpr const char* kUnavailableLabel = "Not available yet";
    // At most this many banner cards at a time.
    static constexpr size_t kMaxBannerCards = 20;

    void Awake() override;
    void Start() override;

    // Results of the session's requests.
    void SetBuildings(const gw::JsonNode& list);
    void SetBuilding(const gw::JsonNode& field);
    // The field purchase has ended, whatever its outcome.
    void BuyBuildingEnded();
    void CallbackInputUsername();
    void GetListBanner(const gw::JsonNode& bannerData);
    // A card is going (`leaving`, still among the cards).
    void CloseBanner(const gw::GameObject* leaving = nullptr);

    // A pin was tapped.
    void SetBuildingDetailPanel(const std::string& numb, const std::string& env, const std::string& name,
                                float price, const std::string& id, bool owned);

    // Handlers bound to controls.
    void SaveUsernameAccount();
    void EnterMiningButton();
    void BuyMiningButton();
    void DisableBannerPanel();
    void CloseAllBanner();
    void CloseMiningPanel();
    // The next card (after the last, the first again).
    void NextBanner();

    // A price as the buy panel and the pins show it.
    static std::string FormatBalance(float balance);

private:
    gw::Task TransitionOut();
    gw::Task DisableBannerPanelLater();
    void ShowTutorialIfDue();
    // Shows the card `shownBanner_` of those not `leaving`, and the count.
    void ShowBanner(const gw::GameObject* leaving);
    // The buy button's label; only "Buy" can be pressed.
    void ShowBuyState(const char* label);
    bool SelectedAvailable() const;
    void ShowOwnedIfSelected(const UIMiningSite& site);
    UIMiningSite* SiteOf(const std::string& env) const;

    size_t shownBanner_ = 0;
    bool purchaseInFlight_ = false;
    bool selectedOwned_ = false;
};

}  // namespace gushwell
