#pragma once
// The game's sound assets: every clip by name with its length, and the
// service object of the login scene with its clips and music source.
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
    // Builds the sound service's object under `parent` (or as a root), its
    // music source and clips taken from the current engine's table.
    static SoundManager* BuildService(gw::GameObject* parent = nullptr);
};

}  // namespace gushwell
