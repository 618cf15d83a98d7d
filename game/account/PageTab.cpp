#include "game/account/PageTab.h"

#include "engine/ui/Image.h"
#include "game/style/Palette.h"

namespace gushwell {

void PageTab::Start() {
    auto* shown = page.Get();
    Mark(shown && shown->activeSelf());
}

void PageTab::Open() {
    if (auto* row = gameObject()->parent()) {
        for (const auto& sibling : row->children()) {
            auto* other = sibling->GetComponent<PageTab>();
            if (!other || other == this) continue;
            if (auto* otherPage = other->page.Get()) otherPage->SetActive(false);
            other->Mark(false);
        }
    }
    if (auto* own = page.Get()) own->SetActive(true);
    Mark(true);
}

void PageTab::Mark(bool open) {
    if (auto* image = gameObject()->GetComponent<gw::Image>()) image->SetColor(open ? Palette::Highlight : Palette::Sheet);
}

}  // namespace gushwell
