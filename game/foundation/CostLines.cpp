#include "game/foundation/CostLines.h"

#include "engine/text/NumberFormat.h"
#include "game/style/Layout.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;

namespace {

constexpr float kLine = 64, kUnitWidth = 110;

Node Aligned(Node label, gw::Text::Anchor anchor) {
    return std::move(label).Set<gw::Text>([anchor](gw::Text& t) { t.alignment = anchor; });
}

// A line of the receipt: what it is at the left, the amount at the right, its unit after it.
Node Line(const std::string& key, std::string label, Node amount, const TextStyle& unit) {
    return Row({
        Flexible(Aligned(Label(key + "Label", TextStyle::Caption, UiRect::Centered({0, kLine}), std::move(label)),
                         gw::Text::Anchor::MiddleLeft)),
        Aligned(std::move(amount), gw::Text::Anchor::MiddleRight),
        Aligned(Label(key + "Unit", unit, UiRect::Centered({kUnitWidth, kLine}), CostLines::kUnit),
                gw::Text::Anchor::MiddleLeft),
    });
}

}  // namespace

std::vector<Node> CostLines::Rows(Node price, std::string label, float amountWidth) {
    price.rect->size = {amountWidth, kLine};
    Node after = Line("After", kAfterLabel,
                      Label("After", TextStyle::Body, UiRect::Centered({amountWidth, kLine})).Into(&CostLines::after),
                      TextStyle::Body);
    // Each of its nodes is hidden when the balance cannot cover the price.
    for (auto& node : after.children) node.Into(&CostLines::afterLine);
    return {
        Line("Price", std::move(label), std::move(price), TextStyle::Body),
        Line("Balance", kBalanceLabel,
             Label("Balance", TextStyle::Body, UiRect::Centered({amountWidth, kLine})).Into(&CostLines::balance),
             TextStyle::Body),
        std::move(after),
        Label("Short", TextStyle::Warning, UiRect::Centered({0, kLine})).Into(&CostLines::shortOf).Hidden(),
    };
}

std::string CostLines::Amount(double value) { return gw::NumberFormat::Format(value, "#,##0.##"); }

void CostLines::Show(double price, double balanceNow, bool guest) {
    covered_ = guest || balanceNow + 1e-9 >= price;
    if (auto* t = balance.Get()) t->SetText(Amount(balanceNow));
    if (auto* t = after.Get()) t->SetText(Amount(balanceNow - price));
    for (const auto& node : afterLine)
        if (auto* o = node.Get()) o->SetActive(covered_ && !guest);
    if (auto* t = shortOf.Get()) {
        t->SetText(guest ? kGuest : covered_ ? "" : kShort);
        t->gameObject()->SetActive(guest || !covered_);
    }
}

}  // namespace gushwell
