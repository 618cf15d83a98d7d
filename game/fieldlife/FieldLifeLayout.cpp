#include "game/fieldlife/FieldLifeLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/field/FieldLayout.h"

namespace gushwell {
namespace {

// The lanes of one ground axis: halfway between the plots' rows (or
// columns) and round the outside, from the near side to the far.
std::vector<float> Lanes(const FieldLayout& field, int axis) {
    std::vector<float> rows;
    for (const glm::vec3& p : field.plots) rows.push_back(p[axis]);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end(), [](float a, float b) { return std::abs(a - b) < 0.01f; }),
               rows.end());
    if (rows.empty()) rows.push_back(0);
    const float spacing = rows.size() > 1 ? rows[1] - rows[0] : 7.0f;
    std::vector<float> lanes{rows.front() - spacing / 2};
    for (size_t i = 1; i < rows.size(); ++i) lanes.push_back((rows[i - 1] + rows[i]) / 2);
    lanes.push_back(rows.back() + spacing / 2);
    return lanes;
}

// Facing the middle of the field from `p`.
float YawToCentre(glm::vec3 p) { return glm::degrees(std::atan2(-p.x, -p.z)); }

WanderSpot Spot(glm::vec3 p) { return {p, YawToCentre(p)}; }

}  // namespace

glm::vec3 FieldLifeLayout::DockCentre(const FieldLayout& field) {
    // Behind the boats' start points, reaching under the truck.
    const glm::vec3 truck = field.truck ? *field.truck
                            : field.workers.empty() ? glm::vec3(0.0f)
                                                    : field.workers.front() - glm::vec3(3, 0, 1);
    return truck + glm::vec3(4.5f, 0, -2.5f);
}

std::vector<CharacterLayout> FieldLifeLayout::Characters(const FieldLayout& field) {
    std::vector<CharacterLayout> out;
    if (field.territory == Territory::SEA) {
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
    const std::vector<float> xs = Lanes(field, 0), zs = Lanes(field, 2);
    const int s = static_cast<int>(std::min(xs.size(), zs.size())) - 1;  // at least 1
    auto crossing = [&](int kx, int kz) {
        return glm::vec3(xs[static_cast<size_t>(std::clamp(kx, 0, s))], 0, zs[static_cast<size_t>(std::clamp(kz, 0, s))]);
    };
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
