/*
 * Copies the label's current text on a tap; without a label the clipboard keeps what it held.
 */
#include "game/account/ButtonCopy.h"

#include "engine/app/Clipboard.h"

namespace gushwell {

void ButtonCopy::CopyClipBoard() {
    auto* label = id.Get();
    if (!label) return;
    if (secret)
        gw::Clipboard::SetSecretText(label->text());
    else
        gw::Clipboard::SetText(label->text());
}

}  // namespace gushwell
