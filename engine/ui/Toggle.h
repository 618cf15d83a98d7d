#pragma once
// An on/off control. The player's click flips it and tells the listeners;
// a value set from code does not (both setters are silent, the second name
// only says so at the call).
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace gw {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    // The check mark, enabled while the toggle is on; and what shows while it
    // is off, when there is one (a "Show" that reads "Hide" once on).
    Ref<Graphic> graphic;
    Ref<Graphic> offGraphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, false); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnEnable() override { Set(isOn_, false); }

protected:
    void OnPointerClick() override { Set(!isOn_, true); }

private:
    void Set(bool on, bool notify);
    bool isOn_ = false;
};

}  // namespace gw
