#include "engine/world/WorldSystem.h"

#include <memory>

#include "engine/root/Engine.h"
#include "engine/time/Time.h"
#include "engine/world/Animator.h"
#include "engine/world/NavMeshAgent.h"
#include "engine/world/VirtualCamera.h"
#include "engine/world/WorldTapSystem.h"

namespace gw {

WorldSystem* WorldSystem::Install(Engine& engine) {
    WorldTapSystem::Install(engine);
    if (auto* existing = engine.GetSystem<WorldSystem>()) return existing;
    return engine.AddSystem(std::make_unique<WorldSystem>());
}

void WorldSystem::Advance() {
    const double dt = Time::deltaTime();
    NavMeshAgent::StepAll(dt);
    Animator::StepAll(dt);
    VirtualCamera::DriveMainCamera();
}

}  // namespace gw
