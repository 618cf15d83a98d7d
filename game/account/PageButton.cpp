/*
 * Lets a page bar relabel, show and highlight its buttons, and hands a tap back to the bar with
 * the button itself, whose index names the page. Awake fills the references and the normal picture
 * that the other methods use, so it has to run before them.
 */
#include "game/account/PageButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/account/Pagination.h"

namespace gushwell {

void PageButton::Awake() {
    indexNumber = gameObject()->GetComponentInChildren<gw::Text>(true);
    if (auto* parent = gameObject()->parent()) pagination = parent->GetComponentInParent<Pagination>();
    buttonPage = gameObject()->GetComponent<gw::Button>();
    if (auto* image = gameObject()->GetComponent<gw::Image>()) defaultSpriteBtn = image->sprite();
}

void PageButton::Init(int32_t _index, bool isEllipsis) {
    // The old index survives an ellipsis, so a reader must check interactable before trusting it
    // as the shown page.
    if (!isEllipsis) index = _index;
    if (auto* text = indexNumber.Get()) text->SetText(isEllipsis ? "..." : std::to_string(_index));
    if (auto* button = buttonPage.Get()) button->interactable = !isEllipsis;
    SetActive(true);
}

void PageButton::SetActive(bool active) { gameObject()->SetActive(active); }

void PageButton::SelectButtonPage(bool select, const std::shared_ptr<const gw::Sprite>& img) {
    if (auto* image = gameObject()->GetComponent<gw::Image>()) image->SetSprite(select ? img : defaultSpriteBtn);
}

void PageButton::ButtonPage() {
    if (auto* bar = pagination.Get()) bar->ButtonPage(*this);
}

}  // namespace gushwell
