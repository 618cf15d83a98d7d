#pragma once
// Ray casts against the live colliders of the current engine.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/world/Ray.h"
#include "engine/world/RaycastHit.h"

namespace gw {

class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << Layers::IgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within `maxDistance` among active, enabled colliders
    // whose object's layer is in `layerMask`; ties go to the collider enabled first.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             uint32_t layerMask = kDefaultRaycastLayers);
    // Every such hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
    // Layers outside 0..31 are in no mask.
    static bool LayerInMask(int layer, uint32_t layerMask) {
        return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    }
};

}  // namespace gw
