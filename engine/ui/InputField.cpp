#include "engine/ui/InputField.h"

#include "engine/ui/UiSystem.h"

namespace gw {

void InputField::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Refresh();
}

std::string InputField::displayText() const {
    if (contentType_ != ContentType::Password) return text_;
    // One mark per character: count UTF-8 lead bytes, not bytes.
    size_t characters = 0;
    for (unsigned char c : text_)
        if ((c & 0xC0) != 0x80) ++characters;
    return std::string(characters, '*');
}

void InputField::Focus() {
    focused_ = true;
    if (auto* ui = UiSystem::Current()) ui->SetFocused(this);
}

void InputField::EditAsPlayer(std::string text) {
    Focus();
    const bool changed = text != text_;
    text_ = std::move(text);
    Refresh();
    // Copies: a listener may change the field.
    const std::string now = text_;
    if (changed) onValueChanged.Invoke(now);
    focused_ = false;
    onEndEdit.Invoke(now);
}

void InputField::TypeAsPlayer(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Refresh();
    const std::string now = text_;
    onValueChanged.Invoke(now);
}

void InputField::EndEditAsPlayer() {
    if (focused_) {
        focused_ = false;
        if (auto* ui = UiSystem::Current(); ui && ui->focused() == this) ui->SetFocused(nullptr);
    }
    const std::string now = text_;
    onEndEdit.Invoke(now);
}

void InputField::Refresh() {
    if (auto* label = textComponent.Get()) label->SetText(displayText());
    if (auto* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

std::optional<std::string> InputField::DumpText() const {
    if (text_.empty()) return std::nullopt;
    return displayText();
}

}  // namespace gw
