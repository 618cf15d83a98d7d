#pragma once
// Shows its object's look (its shape renderer) only while `panel` is hidden:
// a pump's clock marker, which its timer panel stands over; the marker
// itself stays a tap target either way.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gushwell {

class LookWhileHidden : public gw::Component {
public:
    gw::Ref<gw::GameObject> panel;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    void Follow();
};

}  // namespace gushwell
