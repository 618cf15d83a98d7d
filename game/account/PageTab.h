#pragma once
// A tab of the account panel: its click shows its page, hides the pages of
// the other tabs beside it, and marks itself as the open one; a page with
// tabs of its own opens on its first. A page added to the panel brings its
// own tab; nothing else changes.
#include <tuple>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gushwell {

class PageTab : public gw::Component {
public:
    gw::Ref<gw::GameObject> page;

    static auto BlueprintFields() { return std::tuple(GW_FIELD(PageTab, page)); }

    // The tab of the page shown at the start is marked open.
    void Start() override;
    // Handler bound to the tab.
    void Open();

private:
    void Mark(bool open);
    static PageTab* FirstTabIn(gw::GameObject& object);
};

}  // namespace gushwell
