#include "engine/world/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/world/ActiveSet.h"

namespace gw {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

Collider::~Collider() { ActiveSet<Collider>::Remove(this); }

void Collider::OnEnable() { ActiveSet<Collider>::Add(this); }
void Collider::OnDisable() { ActiveSet<Collider>::Remove(this); }

}  // namespace gw
