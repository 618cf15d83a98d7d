#pragma once
// Named object layers. A few names are fixed; any other name gets the next
// free number the first time it is asked for.
#include <cstdint>
#include <string>
#include <string_view>

namespace gw {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Bit mask of the named layers: Layers::Mask({"Ground", "Default"}).
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t All = 0xFFFFFFFFu;
};

}  // namespace gw
