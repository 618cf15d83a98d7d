#pragma once
// One banner card: its downloaded picture and a redirect, either an address
// opened in the browser ("web") or an action in the game ("game": "/close",
// "/event"). A card without a redirect cannot be tapped.
#include <string>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace gushwell {

class UIBanner : public gw::Component {
public:
    gw::Ref<gw::Image> imageCard;
    gw::Ref<gw::Button> buttonRedirect;
    std::string typeRedirect;
    std::string redirect;

    // What the blueprint binds (the binding test fails on a field left unset).
    static auto BlueprintFields() { return std::tuple(GW_FIELD(UIBanner, imageCard), GW_FIELD(UIBanner, buttonRedirect)); }

    void SetShowData(const std::string& urlImg, const std::string& type, const std::string& _redirect);
    void OnDestroy() override;

    // Handlers: the card's tap target and its close control.
    void RedirectButton();
    void CloseButton();
};

}  // namespace gushwell
