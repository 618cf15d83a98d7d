#include "engine/world/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/ActiveSet.h"
#include "engine/world/Camera.h"

namespace gw {

VirtualCamera* VirtualCamera::active() {
    VirtualCamera* best = nullptr;
    ActiveSet<VirtualCamera>::ForEach([&](VirtualCamera* v) {
        if (!best || v->priority_ >= best->priority_) best = v;
    });
    return best;
}

void VirtualCamera::SetOrthographicSize(float size) {
    if (!std::isfinite(size)) return;
    orthographicSize_ = std::max(1e-4f, size);
    if (active() == this)
        if (auto* camera = Camera::main()) camera->SetOrthographicSize(orthographicSize_);
}

void VirtualCamera::ApplyTo(Camera& camera) const {
    camera.SetOrthographicSize(orthographicSize_);
    if (followsTransform_ && camera.gameObject() != gameObject()) {
        camera.transform().SetPosition(transform().position());
        camera.transform().SetRotation(transform().rotation());
    }
}

void VirtualCamera::DriveMainCamera() {
    auto* v = active();
    auto* camera = Camera::main();
    if (v && camera) v->ApplyTo(*camera);
}

void VirtualCamera::OnEnable() { ActiveSet<VirtualCamera>::Add(this); }

void VirtualCamera::OnDisable() { ActiveSet<VirtualCamera>::Remove(this); }
VirtualCamera::~VirtualCamera() { ActiveSet<VirtualCamera>::Remove(this); }

}  // namespace gw
