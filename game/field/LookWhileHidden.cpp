/*
 * Switches only the renderer, leaving the object active; a missing panel counts as hidden.
 */
#include "game/field/LookWhileHidden.h"

#include "engine/world/ShapeRenderer.h"

namespace gushwell {

void LookWhileHidden::Follow() {
    auto* look = gameObject()->GetComponent<gw::ShapeRenderer>();
    auto* over = panel.Get();
    if (look) look->SetEnabled(!(over && over->activeInHierarchy()));
}

}  // namespace gushwell
