#pragma once
// The game's sound assets: every clip by name with its length, and the
// service object of the login scene with its clips and music source.
#include "engine/blueprint/Node.h"

namespace gw {
class AudioClipTable;
class GameObject;
}  // namespace gw

namespace gushwell {

class SoundManager;

class SoundAssets {
public:
    // Adds the game's clips to the table (names and lengths in seconds).
    static void Register(gw::AudioClipTable& table);
    // The sound service's object "SoundManager": its music source, and its
    // clips taken from the current engine's table when it is built.
    static gw::Node Service();
    // Builds Service() under `parent` (or as a root).
    static SoundManager* BuildService(gw::GameObject* parent = nullptr);
};

}  // namespace gushwell
