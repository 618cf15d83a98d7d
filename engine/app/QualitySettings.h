#pragma once
// The graphics quality level of the current engine: an index into named
// levels (by default "Low" and "High", starting at the highest).
#include <string>
#include <vector>

namespace gw {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Out-of-range levels are clamped to the nearest level there is.
    static void SetQualityLevel(int level);
};

}  // namespace gw
