#include "game/fieldlife/FieldLifeLayout.h"

#include <algorithm>
#include <cmath>

#include "game/field/FieldLayout.h"

namespace gushwell {
namespace {

// Plots sit 7 apart; the lanes run halfway between them and round the outside.
constexpr float kPlotSpacing = 7;

int GridSide(const FieldLayout& field) {
    return std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(field.plots.size())))));
}

// Facing the middle of the field from `p`.
float YawToCentre(glm::vec3 p) { return glm::degrees(std::atan2(-p.x, -p.z)); }

WanderSpot Spot(glm::vec3 p) { return {p, YawToCentre(p)}; }

}  // namespace

float FieldLifeLayout::Edge(const FieldLayout& field) { return static_cast<float>(GridSide(field)) * 3.5f + 4; }

glm::vec3 FieldLifeLayout::DockCentre(const FieldLayout& field) {
    const float edge = Edge(field);
    return {-edge + 4.5f, 0, -edge - 2.5f};
}

std::vector<CharacterLayout> FieldLifeLayout::Characters(const FieldLayout& field) {
    std::vector<CharacterLayout> out;
    if (field.territory == UIGameManager::Teritory::SEA) {
        // Two dock hands pacing the dock.
        const glm::vec3 dock = DockCentre(field);
        for (float lane : {-0.8f, 0.8f}) {
            CharacterLayout c;
            for (float along : {-4.0f, -1.0f, 2.5f}) c.targets.push_back({dock + glm::vec3(along, 0.2f, lane), 0});
            for (auto& t : c.targets) t.yaw = lane < 0 ? 180.0f : 0.0f;  // looking out over the water or back
            c.start = c.targets[1].position;
            out.push_back(std::move(c));
        }
        return out;
    }
    // Three on land, each with three lane crossings near one corner.
    const int side = GridSide(field);
    const float half = static_cast<float>(side - 1) * kPlotSpacing / 2;
    auto crossing = [&](int kx, int kz) {
        const auto at = [&](int k) { return -half - kPlotSpacing / 2 + kPlotSpacing * static_cast<float>(std::clamp(k, 0, side)); };
        return glm::vec3(at(kx), 0, at(kz));
    };
    const int s = side;
    const int corners[3][3][2] = {{{0, 1}, {1, 0}, {1, 1}}, {{s, s - 1}, {s - 1, s}, {s - 1, s - 1}}, {{0, s}, {1, s - 1}, {0, s - 1}}};
    for (const auto& corner : corners) {
        CharacterLayout c;
        for (const auto& k : corner) c.targets.push_back(Spot(crossing(k[0], k[1])));
        c.start = c.targets[2].position;
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace gushwell
