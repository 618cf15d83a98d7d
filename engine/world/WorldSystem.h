#pragma once
// The world's per-frame step, in the frame's advance phase (after LateUpdate):
// navigation agents move, then animators advance and take their transitions,
// then the active virtual camera drives the main camera (last, so that the
// camera sees where its rig ended up this frame). All on scaled time.
#include "engine/core/EngineSystem.h"

namespace gw {

class Engine;

class WorldSystem : public EngineSystem {
public:
    // Adds this system and the WorldTapSystem to the engine, each once; returns this one.
    static WorldSystem* Install(Engine& engine);

    void Advance() override;
};

}  // namespace gw
