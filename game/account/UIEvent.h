#pragma once
// An event card: its banner, its name, the participants as n/max with a bar,
// and what its detail page shows (kept here with the downloaded banner and
// token pictures). A tap asks for the player's points in the event and opens
// the detail page.
#include <memory>
#include <string>
#include <tuple>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace gushwell {

class UIEvent : public gw::Component {
public:
    gw::Ref<gw::Image> imageCard;
    gw::Ref<gw::Text> header_text;
    gw::Ref<gw::Text> participants_text;
    gw::Ref<gw::Image> participantsFill;
    std::string uid;
    std::string headerName;
    std::string shortDesc;
    std::string guideDesc;
    std::shared_ptr<const gw::Sprite> eventSprite;
    std::shared_ptr<const gw::Sprite> tokenSprite;
    float participants = 0;
    float maxParticipant = 0;

    static auto BlueprintFields() {
        using C = UIEvent;
        return std::tuple(GW_FIELD(C, imageCard), GW_FIELD(C, header_text), GW_FIELD(C, participants_text),
                          GW_FIELD(C, participantsFill));
    }

    void SetShowData(const std::string& _uid, const std::string& urlImg, const std::string& name,
                     const std::string& _linkTicker, const std::string& _shortDesc, float _participants,
                     float _maxParticipant, const std::string& _guideDesc);
    // Handler bound to the card.
    void OpenDetailEventButton();
};

}  // namespace gushwell
