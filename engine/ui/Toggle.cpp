#include "engine/ui/Toggle.h"

namespace gw {

void Toggle::Set(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    if (auto* mark = graphic.Get()) mark->SetEnabled(on);
    if (auto* off = offGraphic.Get()) off->SetEnabled(!on);
    if (changed && notify) onValueChanged.Invoke(on);
}

}  // namespace gw
