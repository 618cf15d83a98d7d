#pragma once
// The sound assets by name. Scene builders look clips up here; a name that is
// not in the table gives nullptr, and is logged once.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace gw {

class AudioClipTable {
public:
    // Adds a clip, or replaces the one of the same name.
    std::shared_ptr<const AudioClip> Register(std::string name, double lengthSeconds);
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return clips_.count(name) > 0; }
    size_t size() const { return clips_.size(); }

    // Reads a JSON object of clip names and lengths in seconds,
    // {"claim": 1.2, "Menu": 95}; entries that are not numbers are skipped with
    // a log line. Returns how many clips were registered.
    size_t LoadJson(std::string_view text);

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace gw
