#pragma once
// An inbox row: the title, a preview of the message (30 characters, then
// "..."), its date, and the unread mark. A tap opens the message and takes
// the mark away at once.
#include <string>
#include <tuple>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gushwell {

class UIMessageButton : public gw::Component {
public:
    static constexpr size_t kPreviewLength = 30;

    gw::Ref<gw::Text> titleMsg;
    gw::Ref<gw::Text> msg;
    gw::Ref<gw::Text> dateMsg;
    gw::Ref<gw::GameObject> readObj;
    std::string id;

    static auto BlueprintFields() {
        using C = UIMessageButton;
        return std::tuple(GW_FIELD(C, titleMsg), GW_FIELD(C, msg), GW_FIELD(C, dateMsg), GW_FIELD(C, readObj));
    }

    void SetData(const std::string& uid, const std::string& title, const std::string& message, const std::string& date,
                 bool isRead);
    // Handler bound to the row.
    void ButtonDetail();
};

}  // namespace gushwell
