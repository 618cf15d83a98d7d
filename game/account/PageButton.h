#pragma once
// One of a page bar's seven buttons: a page number, or "..." (then it
// cannot be tapped and keeps the page it stood for). Its own picture is
// kept when it is created; the current page's button shows the bar's.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace gushwell {

class Pagination;

class PageButton : public gw::Component {
public:
    int32_t index = 0;
    gw::Ref<Pagination> pagination;
    gw::Ref<gw::Text> indexNumber;
    gw::Ref<gw::Button> buttonPage;
    std::shared_ptr<const gw::Sprite> defaultSpriteBtn;

    // Finds its label among its children and its bar above its parent.
    void Awake() override;

    void Init(int32_t _index, bool isEllipsis);
    void SetActive(bool active);
    void SelectButtonPage(bool select, const std::shared_ptr<const gw::Sprite>& img);

    // Handler bound to the button.
    void ButtonPage();
};

}  // namespace gushwell
