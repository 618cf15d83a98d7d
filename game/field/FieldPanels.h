#pragma once
// The in-field panels of UIGameManager as blueprints: the field's name, the
// trip back to the map, the pump shop with its rows, the purchase
// confirmation, the two fee confirmations and the two transitions. The
// field scene places them on its canvas.
#include <vector>

#include "engine/blueprint/Node.h"

namespace gushwell {

class FieldPanels {
public:
    static std::vector<gw::Node> All();
};

}  // namespace gushwell
