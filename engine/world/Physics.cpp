#include "engine/world/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/ActiveSet.h"
#include "engine/world/Collider.h"

namespace gw {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::optional<RaycastHit> nearest;
    ActiveSet<Collider>::ForEach([&](Collider* c) {
        if (!LayerInMask(c->gameObject()->layer(), layerMask)) return;
        auto hit = c->Raycast(ray, maxDistance);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    ActiveSet<Collider>::ForEach([&](Collider* c) {
        if (!LayerInMask(c->gameObject()->layer(), layerMask)) return;
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace gw
