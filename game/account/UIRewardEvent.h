#pragma once
// A reward that event points are redeemed for, or a past redemption: the
// token's icon, "$" + ticker and its network ("BEP20" for "BSC"), the
// points, and either the wallet and redeem controls (each with its cover
// while it cannot be used) or the redemption's status mark. The wallet is
// entered once; the server's confirmation of it opens redeeming.
#include <string>
#include <tuple>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gushwell {

class UIRewardEvent : public gw::Component {
public:
    gw::Ref<gw::Image> imageToken;
    gw::Ref<gw::Text> walletAddress_text;
    gw::Ref<gw::Text> nameTokenNet_text;
    gw::Ref<gw::Text> points_text;
    gw::Ref<gw::GameObject> reedemDisable;
    gw::Ref<gw::GameObject> inputWalletDisable;
    std::string uid;
    std::string nameNetwork;
    std::string myWalletAddress;
    // [0] accepted, [1] pending, [2] rejected (the redemption history).
    std::vector<gw::Ref<gw::GameObject>> statusObj;

    static auto BlueprintFields() {
        using C = UIRewardEvent;
        return std::tuple(GW_FIELD(C, imageToken), GW_FIELD(C, nameTokenNet_text), GW_FIELD(C, points_text));
    }

    void SetShowData(const std::string& _uid, const std::string& urlImg, const std::string& name, bool canInputAddress,
                     const std::string& wallet, bool canReedem, double points, const std::string& nameNet);
    void SetShowHistory(const std::string& urlImg, const std::string& name, double points, const std::string& status);
    // After the server saved the wallet: redeeming allowed, the wallet fixed.
    void CallbackWalletInput(const std::string& wallet);

    // Handlers bound to the row.
    void InputWalletButton();
    void ReedemButton();

    static std::string TruncateAndCenter(const std::string& inputStr, int maxLen);

private:
    void ShowWallet(const std::string& wallet);
};

}  // namespace gushwell
