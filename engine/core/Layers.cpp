#include "engine/core/Layers.h"

#include <map>
#include <mutex>

namespace gw {
namespace {

struct LayerTable {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> byName{{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2},
                                                   {"Water", 4},   {"UI", 5}};
    int next = 8;
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(name);
    if (it != t.byName.end()) return it->second;
    if (t.next > 31) return Default;
    const int layer = t.next++;
    t.byName.emplace(std::string(name), layer);
    return layer;
}

std::string Layers::LayerToName(int layer) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    for (const auto& [name, value] : t.byName)
        if (value == layer) return name;
    return {};
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) mask |= 1u << NameToLayer(n);
    return mask;
}

}  // namespace gw
