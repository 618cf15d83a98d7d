#pragma once
// A referred player's row: its number on the page ("01", "02", ...), the
// player's name and what the referrer earned from them.
#include <string>
#include <tuple>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gushwell {

class UIReferral : public gw::Component {
public:
    gw::Ref<gw::Text> numb;
    gw::Ref<gw::Text> nameText;
    gw::Ref<gw::Text> amount;

    static auto BlueprintFields() {
        using C = UIReferral;
        return std::tuple(GW_FIELD(C, numb), GW_FIELD(C, nameText), GW_FIELD(C, amount));
    }

    // The game id is read and not shown.
    void SetShowData(const std::string& _numb, const std::string& id, const std::string& name, float _amount);
};

}  // namespace gushwell
