#include "engine/app/Clipboard.h"

#include "engine/app/AppServices.h"

namespace gw {

const std::string& Clipboard::text() { return AppServices::Get().clipboardText(); }
void Clipboard::SetText(std::string text) { AppServices::Get().SetClipboardText(std::move(text)); }
void Clipboard::SetSecretText(std::string text) { AppServices::Get().SetClipboardText(std::move(text), true); }

}  // namespace gw
