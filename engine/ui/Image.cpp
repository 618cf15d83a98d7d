#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace gw {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

}  // namespace gw
