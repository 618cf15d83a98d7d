#include "game/foundation/QualityControl.h"

#include <string>

#include "engine/app/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace gushwell {

void QualityControl::Start() {
    const int current = gw::QualitySettings::GetQualityLevel();
    gw::Log::Info(std::to_string(current));
    ShowMarks(gw::PlayerPrefs::GetInt("quality", current));
}

void QualityControl::ChangeQuality(int value) {
    gw::QualitySettings::SetQualityLevel(value);
    gw::PlayerPrefs::SetInt("quality", value);
    ShowMarks(value);
}

void QualityControl::ShowMarks(int level) {
    if (auto* high = highDis.Get()) high->SetActive(level != 0);
    if (auto* low = lowDis.Get()) low->SetActive(level == 0);
}

}  // namespace gushwell
