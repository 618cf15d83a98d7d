#pragma once
// A copy button beside a code or an address: puts the text of its label on
// the system clipboard, as a secret text when it is one (the authenticator
// key: `--trace` then shows that the clipboard was set, never the text).
// No sound, no message.
#include <tuple>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gushwell {

class ButtonCopy : public gw::Component {
public:
    gw::Ref<gw::Text> id;
    bool secret = false;

    static auto BlueprintFields() { return std::tuple(GW_FIELD(ButtonCopy, id)); }

    // Handler bound to the button.
    void CopyClipBoard();
};

}  // namespace gushwell
