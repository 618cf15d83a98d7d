#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace gw {

int Dropdown::Clamp(int value) const {
    if (options_.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = Clamp(value_);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    auto all = options_;
    all.insert(all.end(), options.begin(), options.end());
    SetOptions(std::move(all));
}

void Dropdown::SetOptionText(int index, std::string text) {
    if (index < 0 || static_cast<size_t>(index) >= options_.size()) return;
    options_[static_cast<size_t>(index)] = std::move(text);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int clamped = Clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    onValueChanged.Invoke(clamped);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamp(value);
    RefreshShownValue();
}

std::string Dropdown::captionValue() const {
    return options_.empty() ? std::string{} : options_[static_cast<size_t>(value_)];
}

void Dropdown::RefreshShownValue() {
    if (auto* caption = captionText.Get()) caption->SetText(captionValue());
}

std::optional<std::string> Dropdown::DumpText() const {
    if (options_.empty()) return std::nullopt;
    return captionValue();
}

}  // namespace gw
