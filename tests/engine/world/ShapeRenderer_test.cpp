#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Objects.h"
#include "engine/media/Picture.h"
#include "engine/world/ShapeRenderer.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;
using gw::test::WorldScene;

namespace {

// The scene's camera shows 5.625 x 10 world units on 1080 x 1920 pixels:
// 192 pixels a unit, the origin at the screen centre.
ShapeRenderer* Shape(const std::string& name, glm::vec3 position, ShapeRenderer::Shape shape, glm::vec3 size) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    return go->AddComponent<ShapeRenderer>()->SetShape(shape)->SetSize(size);
}

std::vector<std::string> Names(const std::vector<ShapeRenderer*>& renderers) {
    std::vector<std::string> out;
    for (auto* r : renderers) out.push_back(r->name());
    return out;
}

TEST(ShapeRenderer, ProjectsEachShapeOntoTheScreenRectItCovers) {
    WorldScene w;
    const float eps = 0.05f;
    const struct {
        ShapeRenderer::Shape shape;
        glm::vec3 position, size, eulerDegrees, scale;
        glm::vec2 min, max;
        const char* what;
    } cases[] = {
        {ShapeRenderer::Shape::Box, {0, 0, 0}, {1, 2, 1}, {0, 0, 0}, {1, 1, 1}, {444, 768}, {636, 1152}, "box at the centre"},
        {ShapeRenderer::Shape::Box, {1, -1, 3}, {1, 1, 1}, {0, 0, 0}, {2, 1, 1}, {540, 672}, {924, 864}, "scaled box off centre"},
        // A box turned 90 degrees about z shows its height across.
        {ShapeRenderer::Shape::Box, {0, 0, 0}, {1, 2, 1}, {0, 0, 90}, {1, 1, 1}, {348, 864}, {732, 1056}, "turned box"},
        // A quad tipped about x is seen edge on: its thickness is not counted.
        {ShapeRenderer::Shape::Quad, {0, 0, 0}, {1, 1, 5}, {90, 0, 0}, {1, 1, 1}, {444, 960}, {636, 960}, "quad edge on"},
        // A sphere stays round however its object is stretched.
        {ShapeRenderer::Shape::Sphere, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {3, 1, 1}, {252, 672}, {828, 1248}, "stretched sphere"},
        {ShapeRenderer::Shape::Capsule, {0, 1, 0}, {0.5f, 1, 0.5f}, {0, 0, 0}, {1, 1, 1}, {492, 1056}, {588, 1248}, "capsule"},
    };
    for (const auto& c : cases) {
        auto* r = Shape(c.what, c.position, c.shape, c.size);
        r->transform().SetEulerAngles(c.eulerDegrees);
        r->transform().SetLocalScale(c.scale);
        const auto b = r->BoundsOnScreen(*w.camera);
        EXPECT_NEAR(b.min.x, c.min.x, eps) << c.what;
        EXPECT_NEAR(b.min.y, c.min.y, eps) << c.what;
        EXPECT_NEAR(b.max.x, c.max.x, eps) << c.what;
        EXPECT_NEAR(b.max.y, c.max.y, eps) << c.what;
        EXPECT_NEAR(b.depth, 10 + c.position.z, 1e-4f) << c.what;
    }
}

TEST(ShapeRenderer, CenterOffsetMovesWithTheObject) {
    WorldScene w;
    auto* r = Shape("Pump", {1, 0, 0}, ShapeRenderer::Shape::Box, {1, 1, 1});
    r->SetCenter({0, 1, 0});
    r->transform().SetEulerAngles({0, 0, 90});  // local up now points along -x
    const glm::vec3 c = r->WorldCenter();
    EXPECT_NEAR(c.x, 0, 1e-5f);
    EXPECT_NEAR(c.y, 0, 1e-5f);
    EXPECT_TRUE(r->BoundsOnScreen(*w.camera).Contains(WorldScene::Centre()));
}

TEST(ShapeRenderer, DrawOrderIsSortingOrderThenFarthestFirstAndSkipsWhatIsNotShown) {
    WorldScene w;
    Shape("Near", {0, 0, -2}, ShapeRenderer::Shape::Box, glm::vec3(1));
    Shape("Far", {0, 0, 5}, ShapeRenderer::Shape::Box, glm::vec3(1));
    Shape("Marker", {0, 0, -5}, ShapeRenderer::Shape::Quad, glm::vec3(1))->SetSortingOrder(10);
    Shape("Ground", {0, 0, -8}, ShapeRenderer::Shape::Quad, glm::vec3(1))->SetSortingOrder(-1);
    Shape("Behind", {0, 0, -20}, ShapeRenderer::Shape::Box, glm::vec3(1));
    Shape("Hidden", {0, 0, 0}, ShapeRenderer::Shape::Box, glm::vec3(1))->gameObject()->SetActive(false);
    Shape("Disabled", {0, 0, 0}, ShapeRenderer::Shape::Box, glm::vec3(1))->SetEnabled(false);
    auto* gone = Shape("Gone", {0, 0, 0}, ShapeRenderer::Shape::Box, glm::vec3(1));
    w.driver.Frames();
    gw::Destroy(gone->gameObject());
    w.driver.Frames();
    EXPECT_EQ(Names(ShapeRenderer::InDrawOrder(*w.camera)),
              (std::vector<std::string>{"Ground", "Far", "Near", "Marker"}));
}

TEST(ShapeRenderer, KeepsItsLookSaneAgainstBadValues) {
    WorldScene w;
    auto* r = Shape("Truck", {0, 0, 0}, ShapeRenderer::Shape::Box, {-2, 3, -1});
    EXPECT_EQ(r->size(), glm::vec3(2, 3, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    r->SetSize({nan, 1, 1})->SetCenter({0, nan, 0})->SetColor({1, 0, 0, nan});
    EXPECT_EQ(r->size(), glm::vec3(2, 3, 1));
    EXPECT_EQ(r->center(), glm::vec3(0));
    EXPECT_EQ(r->color(), glm::vec4(1));
    r->SetColor({2, -1, 0.5f, 1.5f});
    EXPECT_EQ(r->color(), glm::vec4(1, 0, 0.5f, 1));

    // A sprite without pixels leaves the shape drawn.
    r->SetSprite(std::make_shared<Sprite>("truck", glm::ivec2(4, 4)));
    EXPECT_FALSE(r->HasPicture());
    auto picture = std::make_shared<Picture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    r->SetSprite(std::make_shared<Sprite>("truck", glm::ivec2(1, 1), picture));
    EXPECT_TRUE(r->HasPicture());
}

}  // namespace
