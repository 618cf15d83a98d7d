#pragma once
// A swap history row: its date and time, what was paid and what was received
// after the fee.
#include <string>
#include <tuple>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gushwell {

class UIConvertHistory : public gw::Component {
public:
    gw::Ref<gw::Text> dateText;
    gw::Ref<gw::Text> payText;
    gw::Ref<gw::Text> receive;

    static auto BlueprintFields() {
        using C = UIConvertHistory;
        return std::tuple(GW_FIELD(C, dateText), GW_FIELD(C, payText), GW_FIELD(C, receive));
    }

    void SetShowData(const std::string& date, float amountIn, float amountOut, float fee);
};

}  // namespace gushwell
