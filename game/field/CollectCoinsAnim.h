#pragma once
// The coin burst of a claim, on the field's UI layer: coins appear around the
// screen point of the pump and fly to where this component sits.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Objects.h"
#include "engine/tween/Easing.h"

namespace gw {
class Camera;
}

namespace gushwell {

class CollectCoinsAnim : public gw::Component {
public:
    gw::Template CoinPrefab;
    int32_t MaxCoinsCount = 30;      // at least 15
    float SpawnCircleRadius = 10;    // screen pixels, 0 to 50
    gw::Ref<gw::Camera> m_camera;    // the main camera when created
    float CoinFlyDuration = 0.5f;    // seconds, 0 to 2
    float CoinFlyDelay = 0.03f;      // seconds per coin, 0 to 1
    gw::Ease CoinFlyEase = gw::Ease::OutCubic;

    void Awake() override;
    // At most MaxCoinsCount coins from the screen point of `worldPosition`.
    void PlayAnim(int count, glm::vec3 worldPosition);
};

}  // namespace gushwell
