#pragma once
// What a purchase or a fee costs, as its confirmation says it before the
// player taps: the price with its unit, the balance, and what the balance
// will be after paying; or, when the balance cannot cover it, a line that
// says so (the server still decides: a deposit may be on its way). The
// lines are nodes of the confirmation's own column, this component on the
// confirmation itself:
//
//   Modal("MaintenanceOilPanel", 800, {Heading(...), CostLines::Rows(price, "Fee")..., buttons})
//       .With<CostLines>()
#include <string>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gushwell {

class CostLines : public gw::Component {
public:
    // Fields and pumps are paid from the shop balance, in USDC.
    static constexpr const char* kUnit = "USDC";
    static constexpr const char* kBalanceLabel = "Your balance";
    static constexpr const char* kAfterLabel = "After paying";
    static constexpr const char* kShort = "Your balance cannot cover this.";
    static constexpr const char* kGuest = "As a guest you play for free: nothing is spent.";

    gw::Ref<gw::Text> balance;
    gw::Ref<gw::Text> after;
    std::vector<gw::Ref<gw::GameObject>> afterLine;
    gw::Ref<gw::Text> shortOf;

    static auto BlueprintFields() {
        return std::tuple(GW_FIELD(CostLines, balance), GW_FIELD(CostLines, after), GW_FIELD(CostLines, afterLine),
                          GW_FIELD(CostLines, shortOf));
    }

    // The lines under a confirmation's title: `price` (the amount's own text,
    // which its screen fills) after `label` and before the unit; then the
    // balance, and what is left or that it cannot be covered.
    static std::vector<gw::Node> Rows(gw::Node price, std::string label, float amountWidth = 260);

    // Fills the lines for a price against a balance; a guest spends nothing.
    void Show(double price, double balanceNow, bool guest);
    bool covered() const { return covered_; }

    // An amount as the lines write it: "#,##0.##".
    static std::string Amount(double value);

private:
    bool covered_ = true;
};

}  // namespace gushwell
