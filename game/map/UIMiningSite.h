#pragma once
// One field pin on the map: its env code (scene data), the for-sale mark
// with the price, the name, and the field's uid, price and owner flag.
#include <string>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gushwell {

class UIMiningSite : public gw::Component {
public:
    std::string env;
    gw::Ref<gw::GameObject> sale;
    gw::Ref<gw::Text> nameText;
    // The price on the for-sale mark.
    gw::Ref<gw::Text> priceText;
    std::string UID;
    float price = 0;
    bool owned = false;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        return std::tuple(GW_FIELD(UIMiningSite, sale), GW_FIELD(UIMiningSite, nameText), GW_FIELD(UIMiningSite, priceText));
    }

    void Awake() override;

    void SetDataButton(const std::string& uid, float price, const std::string& name, bool owned);
    // Handlers: the pin's tap targets (the two behave alike).
    void ShowEnterMining();
    void ShowBuyMining();
    void SetNameMining(const std::string& name);

private:
    void ShowDetail();
    void ShowState();
};

}  // namespace gushwell
