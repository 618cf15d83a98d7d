#pragma once
// The preference keys of the two one-time tutorials: 1 once the player has
// finished or skipped it, absent or 0 before. The tutorial writes them
// (game/tutorial); the map and the field read them to decide whether to show it.
namespace gushwell {

struct TutorialKeys {
    static constexpr const char* kMenu = "TutorialMenuDisplay";
    static constexpr const char* kGame = "TutorialGameDisplay";
};

}  // namespace gushwell
