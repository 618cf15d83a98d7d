#pragma once
// Base of the controls a player can press (button, toggle, input field,
// drop-down). A press reaches the control through Ui, which first checks
// that it is active, enabled and interactable.
#include "engine/core/Component.h"

namespace gw {

class Selectable : public Component {
public:
    static constexpr bool kCopyable = true;
    bool interactable = true;

    // Its own flag, and no enclosing canvas group that forbids interaction.
    bool IsInteractable() const;

protected:
    friend class Ui;
    // The player's click, already checked.
    virtual void OnPointerClick() {}
};

}  // namespace gw
