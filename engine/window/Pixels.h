#pragma once
// Geometry in whole output pixels, shared by the renderer and its draw list.
#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace gw {

// A coordinate as a whole pixel, kept far inside int's range (a NaN is 0):
// geometry from tweens or data can be absurd, and converting an
// out-of-range float to int is undefined.
inline int Px(float v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e7f, 1e7f)) : 0; }

// The whole pixels that a rect touches.
inline SDL_Rect Outer(const SDL_FRect& r) {
    const int x0 = Px(std::floor(r.x)), y0 = Px(std::floor(r.y));
    const int x1 = Px(std::ceil(r.x + r.w)), y1 = Px(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether `inner` lies wholly inside `outer`.
inline bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    SDL_Rect both;
    return SDL_IntersectRect(&inner, &outer, &both) && SDL_RectEquals(&both, &inner);
}

}  // namespace gw
