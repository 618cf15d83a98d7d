#pragma once
// The graphics-quality switch of the settings panel: applies and stores the
// level and shows which one is selected.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gushwell {

class QualityControl : public gw::Component {
public:
    gw::Ref<gw::GameObject> lowDis;
    gw::Ref<gw::GameObject> highDis;

    void Start() override;
    // Handler of the quality buttons.
    void ChangeQuality(int value);

private:
    void ShowMarks(int level);
};

}  // namespace gushwell
