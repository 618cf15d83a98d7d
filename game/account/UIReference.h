#pragma once
// A payout, deposit or swap-deposit history row: the amount, the date (with
// the time of day where the template asks), the transaction id (cut in the
// middle and centred where the template asks, the whole id kept for the copy
// button) and, for payouts, the status mark.
#include <string>
#include <tuple>
#include <vector>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gushwell {

class UIReference : public gw::Component {
public:
    // May be absent from a template that shows no id.
    gw::Ref<gw::Text> id;
    gw::Ref<gw::Text> idTrunc;
    gw::Ref<gw::Text> amount;
    gw::Ref<gw::Text> date;
    // [0] accepted, [1] pending, [2] rejected.
    std::vector<gw::Ref<gw::GameObject>> statusObj;
    bool dateWithTime = false;
    bool useTrunc = false;
    int trunc = 55;

    static auto BlueprintFields() { return std::tuple(GW_FIELD(UIReference, amount), GW_FIELD(UIReference, date)); }

    // An empty status (deposit rows have none) leaves the marks as the template has them.
    void SetShowData(float _amount, const std::string& _date, const std::string& _id, const std::string& status = {});
};

}  // namespace gushwell
