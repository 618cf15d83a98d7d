#pragma once
// A one-line text entry. Its label shows the text, or one '*' per character
// with the password content type; the placeholder is shown while the text
// is empty. Text set from code tells no listener; the player's edit
// (Ui::Type) tells value-changed, when the text changed, then end-edit.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace gw {

class InputField : public Selectable {
public:
    // The values are the platform's own numbering of content types.
    enum class ContentType { Standard = 0, Password = 7 };

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    ContentType contentType() const { return contentType_; }
    // Redraws the label at once.
    void SetContentType(ContentType type);
    // What the label shows: the text, or its mask.
    std::string displayText() const;

    bool isFocused() const { return focused_; }
    void Focus();
    void Blur() { focused_ = false; }

    // The player's edit: replaces the whole text in one change, then ends the edit.
    void EditAsPlayer(std::string text);
    // One key of a player's edit in progress (a window's keyboard): the text
    // changes and value-changed is told, when it changed; the edit goes on.
    void TypeAsPlayer(std::string text);
    // The player ends the edit (enter, or a press elsewhere): the focus goes
    // and end-edit is told with the text.
    void EndEditAsPlayer();
    // Brings the label and placeholder in line (after wiring them up).
    void Refresh();

    void OnEnable() override { Refresh(); }
    void OnDisable() override { focused_ = false; }
    // The dump shows what the player sees, never a password.
    std::optional<std::string> DumpText() const override;

protected:
    void OnPointerClick() override { Focus(); }

private:
    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
};

}  // namespace gw
