#pragma once
// A choice among option texts. The value is an option index, kept inside
// the list (0 for an empty list). Setting a different value, from code or
// by the player, tells the listeners; setting the same value does not.
// The player's click opens and closes the list; Ui::Choose picks an option.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace gw {

class Dropdown : public Selectable {
public:
    UiEvent<int> onValueChanged;
    // Shows the chosen option's text.
    Ref<Text> captionText;

    const std::vector<std::string>& options() const { return options_; }
    // Changing the options keeps the value inside the list, silently.
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }
    // An index outside the list is ignored.
    void SetOptionText(int index, std::string text);

    int value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The chosen option's text, or empty.
    std::string captionValue() const;
    void RefreshShownValue();

    bool expanded() const { return expanded_; }
    void Show() { expanded_ = true; }
    void Hide() { expanded_ = false; }

    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override { expanded_ = false; }
    std::optional<std::string> DumpText() const override;

protected:
    void OnPointerClick() override { expanded_ = !expanded_; }

private:
    int Clamp(int value) const;

    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace gw
