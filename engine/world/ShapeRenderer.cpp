#include "engine/world/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/media/Picture.h"
#include "engine/world/ActiveSet.h"
#include "engine/world/Camera.h"

namespace gw {
namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

ShapeRenderer* ShapeRenderer::SetColor(const glm::vec4& rgba) {
    if (Finite(glm::vec3(rgba)) && std::isfinite(rgba.a)) color_ = glm::clamp(rgba, glm::vec4(0.0f), glm::vec4(1.0f));
    return this;
}

ShapeRenderer* ShapeRenderer::SetSize(const glm::vec3& size) {
    if (Finite(size)) size_ = glm::abs(size);
    return this;
}

ShapeRenderer* ShapeRenderer::SetCenter(const glm::vec3& center) {
    if (Finite(center)) center_ = center;
    return this;
}

bool ShapeRenderer::HasPicture() const { return sprite_ && sprite_->picture() && !sprite_->picture()->Empty(); }

glm::vec3 ShapeRenderer::WorldCenter() const { return transform().TransformPoint(center_); }

std::array<glm::vec3, 8> ShapeRenderer::WorldCorners() const {
    const glm::vec3 half = size_ * 0.5f;
    const float zs = shape_ == Shape::Quad ? 0.0f : 1.0f;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, (i & 4 ? half.z : -half.z) * zs);
        corners[static_cast<size_t>(i)] = glm::vec3(toWorld * glm::vec4(center_ + local, 1.0f));
    }
    return corners;
}

ShapeRenderer::ScreenBounds ShapeRenderer::BoundsOnScreen(const Camera& camera) const {
    ScreenBounds b;
    const glm::vec3 centre = WorldCenter();
    b.depth = camera.WorldToScreenPoint(centre).z;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    auto take = [&](const glm::vec3& world) {
        const glm::vec2 p(camera.WorldToScreenPoint(world));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    };
    if (shape_ == Shape::Sphere) {
        // A sphere looks like a circle from every side: its world radius along
        // the camera's own right and up axes.
        const glm::vec3 s = glm::abs(transform().lossyScale()) * size_;
        const float r = 0.5f * std::max(s.x, std::max(s.y, s.z));
        const glm::vec3 right = camera.transform().right() * r, up = camera.transform().up() * r;
        take(centre - right - up);
        take(centre + right + up);
        take(centre - right + up);
        take(centre + right - up);
    } else {
        for (const glm::vec3& corner : WorldCorners()) take(corner);
    }
    b.min = lo;
    b.max = hi;
    return b;
}

std::vector<ShapeRenderer*> ShapeRenderer::InDrawOrder(const Camera& camera) {
    struct Entry {
        ShapeRenderer* renderer;
        float depth;
    };
    std::vector<Entry> entries;
    ActiveSet<ShapeRenderer>::ForEach([&](ShapeRenderer* r) {
        const float depth = camera.WorldToScreenPoint(r->WorldCenter()).z;
        if (depth >= camera.nearClipPlane() && depth <= camera.farClipPlane()) entries.push_back({r, depth});
    });
    // Stable, so equal orders at equal depth keep the order they became live in.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sortingOrder_ != b.renderer->sortingOrder_)
            return a.renderer->sortingOrder_ < b.renderer->sortingOrder_;
        return a.depth > b.depth;
    });
    std::vector<ShapeRenderer*> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.renderer);
    return out;
}

void ShapeRenderer::OnEnable() { ActiveSet<ShapeRenderer>::Add(this); }
void ShapeRenderer::OnDisable() { ActiveSet<ShapeRenderer>::Remove(this); }
ShapeRenderer::~ShapeRenderer() { ActiveSet<ShapeRenderer>::Remove(this); }

}  // namespace gw
