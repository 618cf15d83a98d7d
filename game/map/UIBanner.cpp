/*
 * Fills one banner card from a list entry's strings and turns a tap into a browser page or an
 * action on the map. A tap and the close control both end in the card's destruction, and OnDestroy
 * then tells the map controller, which chooses the card to show next.
 */
#include "game/map/UIBanner.h"

#include "engine/app/Application.h"
#include "engine/core/Objects.h"
#include "game/foundation/PictureDownload.h"
#include "game/foundation/ToScreen.h"
#include "game/map/UIMainManager.h"

namespace gushwell {

void UIBanner::SetShowData(const std::string& urlImg, const std::string& type, const std::string& _redirect) {
    if (!urlImg.empty()) StartTask(PictureDownload::Fetch(urlImg, imageCard));
    typeRedirect = type;
    // The text "null" counts as no redirect, just as an empty string does, and leaves the tap
    // target disabled.
    const bool hasRedirect = !_redirect.empty() && _redirect != "null";
    if (hasRedirect) redirect = _redirect;
    if (auto* button = buttonRedirect.Get()) button->interactable = hasRedirect;
}

void UIBanner::RedirectButton() {
    if (typeRedirect == "web") {
        // The opener takes only http and https addresses.
        gw::Application::OpenURL(redirect);
    } else if (typeRedirect == "game") {
        if (redirect == "/close") {
            CloseButton();
        } else if (redirect == "/event") {
            // The events list of the account panel, through its tab's own wiring.
            if (auto* map = UIMainManager::instance.Get())
                if (auto* events = map->EventButton.Get()) events->Click();
            ToScreen(&UIMainManager::CloseAllBanner);
        }
    }
    gw::Destroy(gameObject());
}

void UIBanner::CloseButton() { gw::Destroy(gameObject(), 0.3); }

void UIBanner::OnDestroy() {
    ToScreen(&UIMainManager::CloseBanner, gameObject());
}

}  // namespace gushwell
