#pragma once
// A control that runs its click listeners when the player presses and
// releases the pointer over it (or Ui::Click). Click() from code runs the
// listeners whatever the button's state, as when a screen "invokes a
// button's click" to reuse the wiring behind it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace gw {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void Click() { onClick.Invoke(); }

protected:
    void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace gw
