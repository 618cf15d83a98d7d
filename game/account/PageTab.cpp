/*
 * Switches between sibling pages by walking the tabs under the same parent, so no list of tabs is
 * kept. Open goes down into nested tabs until a page has none; Start only sets the colour and
 * leaves the pages as they are.
 */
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
            // Siblings without a PageTab are skipped, so other objects may share the row.
            if (!other || other == this) continue;
            if (auto* otherPage = other->page.Get()) otherPage->SetActive(false);
            other->Mark(false);
        }
    }
    auto* own = page.Get();
    if (own) own->SetActive(true);
    Mark(true);
    // A page with tabs of its own opens on its first.
    if (own)
        if (auto* first = FirstTabIn(*own)) first->Open();
}

// Searches depth first in child order, so a tab nested in an earlier child wins over a later
// direct child.
PageTab* PageTab::FirstTabIn(gw::GameObject& object) {
    for (const auto& child : object.children()) {
        if (auto* tab = child->GetComponent<PageTab>()) return tab;
        if (auto* tab = FirstTabIn(*child)) return tab;
    }
    return nullptr;
}

void PageTab::Mark(bool open) {
    if (auto* image = gameObject()->GetComponent<gw::Image>()) image->SetColor(open ? Palette::Highlight : Palette::Sheet);
}

}  // namespace gushwell
