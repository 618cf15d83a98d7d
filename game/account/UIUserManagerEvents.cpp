// What the event and reward rows ask of the panel: the event's detail page
// with the player's points, the wallet entry of a reward and the redemption
// confirmation. The events pages, which stand beside the others, show them.
#include "game/account/UIRewardEvent.h"
#include "game/account/UIUserManager.h"

namespace gushwell {

void UIUserManager::SetDetailEventPanel(std::shared_ptr<const gw::Sprite>, std::shared_ptr<const gw::Sprite>,
                                        const std::string&, const std::string&, float, const std::string&) {}

void UIUserManager::SetInputWalletReedemPanel(const std::string&, const std::string&, UIRewardEvent*) {}

void UIUserManager::ConfirmReedemPanel(const std::string&) {}

void UIUserManager::SetRewardsEvent(float) {}

}  // namespace gushwell
