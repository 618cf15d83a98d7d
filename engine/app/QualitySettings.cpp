#include "engine/app/QualitySettings.h"

#include "engine/app/AppServices.h"

namespace gw {

const std::vector<std::string>& QualitySettings::names() { return AppServices::Get().qualityNames(); }
int QualitySettings::GetQualityLevel() { return AppServices::Get().qualityLevel(); }
void QualitySettings::SetQualityLevel(int level) { AppServices::Get().SetQualityLevel(level); }

}  // namespace gw
