#pragma once
// The two tutorials as blueprints, each on its own canvas above its scene's:
// the map's (the field pins, a field's price, the account's button) and the
// field's (a free plot and the shop it opens, a pump's countdown, claiming,
// the fees, the way back to the map). One panel each, under the one
// controller:
//
//   TutorialCanvas/TutorialPanel/Bubble/Steps/<step>/Title, Text
//   TutorialCanvas/TutorialPanel/Bubble/NextMenuButton, SkipMenuButton   (a field: NextGameButton, SkipGameButton)
//   TutorialCanvas/TutorialPanel/Hand
//   TutorialCanvas/<control>            the copy of the control a step explains
#include <memory>

#include "engine/blueprint/Node.h"
#include "engine/ui/Sprite.h"

namespace gushwell {

class TutorialPanels {
public:
    // The bubble and the hand are drawn above the copy of a control.
    static constexpr int kFrontSortingOrder = 2;

    // The map's tutorial, shown by the map's controller.
    static gw::Node MapTutorial();
    // The field's, for a field of `plots` plots, shown by the field's panels.
    static gw::Node FieldTutorial(int plots);

    static gw::Node Hand();
};

}  // namespace gushwell
