#include "game/field/FieldLayout.h"

namespace gushwell {
namespace {

// Plots on a square grid of `side` by `side`, `spacing` apart, centred on the
// origin, numbered row by row from the far corner.
std::vector<glm::vec3> Grid(int side, float spacing) {
    std::vector<glm::vec3> out;
    const float half = (static_cast<float>(side) - 1) * spacing / 2;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            out.push_back({static_cast<float>(column) * spacing - half, 0, half - static_cast<float>(row) * spacing});
    return out;
}

FieldLayout Land(std::string code, int side, int workers) {
    FieldLayout f;
    f.envCode = std::move(code);
    f.territory = UIGameManager::Teritory::LAND;
    f.plots = Grid(side, 7);
    const float edge = static_cast<float>(side) * 3.5f + 4;
    f.truck = glm::vec3(-edge, 0, -edge);
    for (int i = 0; i < workers; ++i) f.workers.push_back({-edge + 3 + 2.0f * static_cast<float>(i), 0, -edge + 1});
    return f;
}

FieldLayout Sea(std::string code, int side, int boats) {
    FieldLayout f = Land(std::move(code), side, boats);
    f.territory = UIGameManager::Teritory::SEA;
    return f;
}

}  // namespace

const std::vector<FieldLayout>& FieldLayout::All() {
    static const std::vector<FieldLayout> fields = {
        // The map's fields: land 1 to 3, sea 4 to 6, growing with their price.
        Land("1", 3, 2), Land("2", 4, 3), Land("3", 5, 4), Sea("4", 3, 2), Sea("5", 4, 3), Sea("6", 5, 4),
    };
    return fields;
}

const FieldLayout* FieldLayout::Find(std::string_view envCode) {
    for (const auto& f : All())
        if (f.envCode == envCode) return &f;
    return nullptr;
}

}  // namespace gushwell
