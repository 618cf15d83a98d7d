#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace gw {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f; }

}  // namespace gw
