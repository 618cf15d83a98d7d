#include "engine/audio/AudioClipTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace gw {

std::shared_ptr<const AudioClip> AudioClipTable::Register(std::string name, double lengthSeconds) {
    auto clip = std::make_shared<const AudioClip>(name, lengthSeconds);
    reportedMissing_.erase(name);
    clips_.insert_or_assign(std::move(name), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipTable::Find(std::string_view name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (reportedMissing_.emplace(name).second) Log::Warning("no audio clip named \"" + std::string(name) + "\"");
    return nullptr;
}

size_t AudioClipTable::LoadJson(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("the audio clip table is not a JSON object");
        return 0;
    }
    size_t count = 0;
    for (const auto& [name, value] : json.items()) {
        if (!value.is_number()) {
            Log::Warning("audio clip \"" + name + "\" has no length; skipped");
            continue;
        }
        Register(name, value.get<double>());
        ++count;
    }
    return count;
}

}  // namespace gw
