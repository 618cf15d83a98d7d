#include "game/field/FieldLayout.h"

#include <algorithm>
#include <cmath>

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

// A pump's reach from its plot's centre on the ground, seen from any side.
constexpr float kPumpReach = 1.6f;

FieldLayout Land(std::string code, int side, int workers) {
    FieldLayout f;
    f.envCode = std::move(code);
    f.territory = Territory::LAND;
    f.plots = Grid(side, 7);
    const float edge = static_cast<float>(side) * 3.5f + 4;
    f.truck = glm::vec3(-edge, 0, -edge);
    for (int i = 0; i < workers; ++i) f.workers.push_back({-edge + 3 + 2.0f * static_cast<float>(i), 0, -edge + 1});
    f.FrameThePlots();
    return f;
}

FieldLayout Sea(std::string code, int side, int boats) {
    FieldLayout f = Land(std::move(code), side, boats);
    f.territory = Territory::SEA;
    return f;
}

}  // namespace

void FieldLayout::FrameThePlots() {
    if (plots.empty()) return;
    // The view looks along the ground's diagonal: across it is (1, 0, -1), along it (1, 0, 1).
    const glm::vec3 across = glm::normalize(glm::vec3(1, 0, -1)), along = glm::normalize(glm::vec3(1, 0, 1));
    glm::vec2 low(plots.front().x, plots.front().z), high = low;
    for (const auto& p : plots) {
        low = glm::min(low, glm::vec2(p.x, p.z));
        high = glm::max(high, glm::vec2(p.x, p.z));
    }
    cameraLookAt = glm::vec3((low.x + high.x) / 2, 0, (low.y + high.y) / 2);
    glm::vec2 half(0.0f);
    for (const auto& p : plots) {
        const glm::vec3 d = p - cameraLookAt;
        half = glm::max(half, glm::vec2(std::abs(glm::dot(d, across)), std::abs(glm::dot(d, along))));
    }
    // The centre of the view stays within a pump's reach of the outermost plots.
    centreArea = glm::vec4(low - kPumpReach, high - low + 2 * kPumpReach);
    half += kPumpReach + kBoundMargin;
    bound = 2.0f * half;
    cameraSize = std::max(cameraMinSize + 1, half.x / kScreenAspect);
    cameraMaxSize = cameraSize + 0.5f;
    // The rig is kBack * 0.82 high; the bottom of a view of size s is
    // s * 0.87 below it, so keep a few units of clearance.
    cameraBack = std::max(30.0f, 1.1f * cameraMaxSize + 5);
}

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
