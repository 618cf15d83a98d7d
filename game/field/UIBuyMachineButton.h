#pragma once
// One row of the in-field pump shop: the offer of one pump model, with its
// price, name and the purchase it confirms.
#include <string>

#include <glm/glm.hpp>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace gw {
class Text;
}

namespace gushwell {

class UIBuyMachineButton : public gw::Component {
public:
    std::string envCode;
    gw::Ref<gw::Text> priceText;
    gw::Ref<gw::Text> nameText;
    // The model's picture, which the confirmation shows too.
    gw::Ref<gw::Image> picture;
    std::string Uid;
    double Price = 0;
    glm::vec4 selectVoucher{1.0f, 0.8f, 0.2f, 1.0f};

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() {
        return std::tuple(GW_FIELD(UIBuyMachineButton, nameText), GW_FIELD(UIBuyMachineButton, priceText));
    }

    // "#,##0.##": 1500 shows 1,500 and 1234.567 shows 1,234.57.
    static std::string FormatBalance2(double balance);

    void SetDataButton(std::string uid, double price, const std::string& name);

    // Handlers bound to controls.
    void ConfimBuyMachinePanel();
    void VoucherDiscountButton(float percent);
    void PriceDefaultButton();

    // The confirm button's listener while this row's confirmation is open.
    void BuyMachineButton();
    void BindConfirm();
    void UnbindConfirm();
    bool IsBoundToConfirm() const { return confirmListener_ != 0; }

private:
    int confirmListener_ = 0;
};

}  // namespace gushwell
