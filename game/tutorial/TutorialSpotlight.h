#pragma once
// The tutorial's shade with a hole over what a step explains: four pieces
// around the hole, which follows its target (a control, or a world object
// as the main camera sees it) every frame; the pointing hand below the
// target pointing up, or above it pointing down when the target is in the
// lower half; the step's card on the other half of the screen from the
// target. A copy of a control is kept over its original, showing what the
// original shows.
#include <memory>
#include <optional>

#include "engine/blueprint/Node.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace gushwell {

class TutorialSpotlight : public gw::Component {
public:
    // Room around the target, in canvas units.
    static constexpr float kMargin = 20;
    // How far the fingertip reaches into the hole.
    static constexpr float kReach = 12;

    gw::Ref<gw::RectTransform> shadeTop;
    gw::Ref<gw::RectTransform> shadeBottom;
    gw::Ref<gw::RectTransform> shadeLeft;
    gw::Ref<gw::RectTransform> shadeRight;
    // The hand, its tip at the top of `handUp` and at the bottom of `handDown`.
    gw::Ref<gw::RectTransform> hand;
    gw::Ref<gw::Image> handImage;
    std::shared_ptr<const gw::Sprite> handUp;
    std::shared_ptr<const gw::Sprite> handDown;
    gw::Ref<gw::RectTransform> bubble;

    static auto BlueprintFields() {
        using C = TutorialSpotlight;
        return std::tuple(GW_FIELD(C, shadeTop), GW_FIELD(C, shadeBottom), GW_FIELD(C, shadeLeft),
                          GW_FIELD(C, shadeRight), GW_FIELD(C, hand), GW_FIELD(C, handImage), GW_FIELD(C, handUp),
                          GW_FIELD(C, handDown), GW_FIELD(C, bubble));
    }

    // Where a target is on the screen, in pixels: a control's rect, a world
    // object's collider box as the main camera sees it; empty when it is
    // hidden or behind the camera.
    static std::optional<gw::Rect> ScreenRectOf(const gw::GameObject& target);
    // Its centre is on the screen.
    static bool OnScreen(const gw::GameObject& target);

    void Awake() override;
    // Opens the hole over `target` (nullptr: the whole screen shaded) and
    // keeps `copy`, when there is one, over it.
    void Point(gw::GameObject* target, gw::GameObject* copy);
    void LateUpdate() override;

private:
    void Refresh();
    void ShadeAround(const std::optional<gw::Rect>& hole, const gw::Rect& screen);

    gw::Ref<gw::GameObject> target_;
    gw::Ref<gw::GameObject> copy_;
    // A target was given: the hole follows it, or closes when it goes.
    bool pointing_ = false;
    // The card's distance from the screen's middle.
    float bubbleOffset_ = 0;
};

}  // namespace gushwell
