/*
 * Projects a world position to the screen, scatters coins in a disc around that point as children
 * of this element, and tweens each to the element's pivot, where it is destroyed.
 */
#include "game/field/CollectCoinsAnim.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/time/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace gushwell {

void CollectCoinsAnim::Awake() { m_camera = gw::Camera::main(); }

void CollectCoinsAnim::PlayAnim(int count, glm::vec3 worldPosition) {
    // The canvas may wake before the camera: then the camera is taken at the first burst.
    if (!m_camera) m_camera = gw::Camera::main();
    auto* camera = m_camera.Get();
    if (!camera || !CoinPrefab) return;
    const int n = std::min(count, MaxCoinsCount);
    const glm::vec3 s = camera->WorldToScreenPoint(worldPosition);
    // Coins live in this element's own space: origin at its pivot, canvas units.
    const gw::RectTransform::Frame frame = gw::RectTransform::FrameOf(*gameObject());
    // The floor keeps the division below finite when the element is scaled to zero.
    const glm::vec2 scale = glm::max(frame.scale, glm::vec2(1e-6f));
    const glm::vec3 end(0.0f);
    for (int i = 0; i < n; ++i) {
        const float angle = gw::Random::Range(0.0f, glm::two_pi<float>());
        // The square root spreads coins evenly over the disc's area: a draw of 0.25 gives radius
        // 0.5, which encloses exactly a quarter of it.
        const float radius = std::sqrt(gw::Random::Range(0.0f, 1.0f));
        const glm::vec2 c(radius * std::cos(angle), radius * std::sin(angle));
        const glm::vec2 screen = glm::vec2(s) + c * SpawnCircleRadius;
        gw::GameObject* coin = gw::Instantiate(CoinPrefab, gameObject());
        if (!coin) continue;
        coin->transform().SetLocalPosition(glm::vec3((screen - frame.origin) / scale, 0.0f));
        coin->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        coin->SetAsFirstSibling();
        // The callback looks the coin up through this Ref, so one destroyed in mid-flight is
        // skipped.
        gw::Ref<gw::GameObject> flying(coin);
        // Starts are staggered by index: at 0.03 seconds per coin, coin 0 leaves at once and coin
        // 10 after 0.3.
        gw::Tween::MoveLocal(coin, end, CoinFlyDuration)
            .SetEase(CoinFlyEase)
            .SetDelay(CoinFlyDelay * static_cast<float>(i))
            .OnComplete([flying] {
                if (auto* c = flying.Get()) gw::Destroy(c);
            });
    }
}

}  // namespace gushwell
