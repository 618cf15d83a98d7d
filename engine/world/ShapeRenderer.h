#pragma once
// How an object looks in the world: a simple shape of a colour and a size, or
// a picture, around `center` in the object's local space (so it moves, turns
// and stretches with the object). Pure data: the window host draws it through
// the main camera; headless it only holds the look, which tests can read.
//
// Draw order: a higher `sortingOrder` is drawn later (on top); within one
// order, the farther from the camera is drawn first.
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace gw {

class Camera;

class ShapeRenderer : public Component {
public:
    enum class Shape {
        Box,      // a filled rectangle over its projected extent
        Sphere,   // an ellipse inscribed in it (round for equal sides)
        Quad,     // a flat rectangle in the local x-y plane (size.z unused)
        Capsule,  // a rectangle with fully rounded ends
    };

    // The part of the screen a renderer covers, in pixels from the bottom left
    // (as Camera::WorldToScreenPoint gives them), and its centre's distance in
    // front of the camera.
    struct ScreenBounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        float depth = 0;
        bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
        glm::vec2 Size() const { return max - min; }
    };

    Shape shape() const { return shape_; }
    ShapeRenderer* SetShape(Shape shape) {
        shape_ = shape;
        return this;
    }

    const glm::vec4& color() const { return color_; }
    // Channels kept in 0..1; a non-finite colour is ignored.
    ShapeRenderer* SetColor(const glm::vec4& rgba);

    const glm::vec3& size() const { return size_; }
    // Negative extents count as their magnitude; a non-finite size is ignored.
    ShapeRenderer* SetSize(const glm::vec3& size);

    const glm::vec3& center() const { return center_; }
    ShapeRenderer* SetCenter(const glm::vec3& center);

    // A picture drawn over the shape's extent in place of the shape, tinted
    // by the colour; without a decoded picture the shape is drawn.
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    ShapeRenderer* SetSprite(std::shared_ptr<const Sprite> sprite) {
        sprite_ = std::move(sprite);
        return this;
    }
    bool HasPicture() const;

    int sortingOrder() const { return sortingOrder_; }
    ShapeRenderer* SetSortingOrder(int order) {
        sortingOrder_ = order;
        return this;
    }

    glm::vec3 WorldCenter() const;
    // The corners of its box in world space: bit 0 of the index picks the +x
    // side, bit 1 the +y side (the top), bit 2 the +z side; a quad has no
    // depth, so corners i and i + 4 coincide.
    std::array<glm::vec3, 8> WorldCorners() const;
    // Where the shape lies on the screen of `camera`: the bounding rectangle
    // of its projected corners (of its circle for a sphere).
    ScreenBounds BoundsOnScreen(const Camera& camera) const;

    // The live renderers of the current engine in front of `camera` (between
    // its clip planes), in draw order.
    static std::vector<ShapeRenderer*> InDrawOrder(const Camera& camera);

    void OnEnable() override;
    void OnDisable() override;
    ~ShapeRenderer() override;

private:
    Shape shape_ = Shape::Box;
    glm::vec4 color_{1.0f};
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
    std::shared_ptr<const Sprite> sprite_;
    int sortingOrder_ = 0;
};

}  // namespace gw
