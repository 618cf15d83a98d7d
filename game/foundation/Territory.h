#pragma once
// Where a field lies: on land or at sea. The map's pins, the field scenes'
// layouts, the pump shop ("land" or "sea" in its request) and the field's
// workers (on foot or in boats) all read this one type; the in-field panels
// call it `Teritory` and the workers `TypeRegion`.
#include <cstdint>

namespace gushwell {

enum class Territory : int32_t { LAND = 0, SEA = 1 };

// "land" or "sea", as the pump shop's request names it.
inline const char* TerritoryText(Territory territory) { return territory == Territory::SEA ? "sea" : "land"; }

}  // namespace gushwell
