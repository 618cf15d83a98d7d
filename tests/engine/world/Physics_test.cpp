#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/world/Physics.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;
using gw::test::WorldScene;

namespace {

const Ray kAlongZ({0, 0, -10}, {0, 0, 1});

std::string HitName(const std::optional<RaycastHit>& hit) { return hit ? hit->gameObject()->name() : "(none)"; }

TEST(Physics, NearestHitAmongTheLayersOfTheMaskWithinTheDistance) {
    WorldScene w(false);
    const int ground = Layers::NameToLayer("Ground");
    w.Box("Near", {0, 0, 2}, ground);           // front face at z = 1.5: distance 11.5
    w.Sphere("Far", {0, 0, 5}, 0.5f);           // front at z = 4.5: distance 14.5
    w.Box("Ignored", {0, 0, -5}, Layers::IgnoreRaycast);

    struct Case {
        float maxDistance;
        uint32_t mask;
        std::string expected;
        float distance;
    };
    const uint32_t defaultOnly = 1u << Layers::Default;
    const Case cases[] = {
        {Physics::kInfinity, Physics::kDefaultRaycastLayers, "Near", 11.5f},
        {Physics::kInfinity, defaultOnly, "Far", 14.5f},
        {Physics::kInfinity, Layers::All, "Ignored", 4.5f},
        {11.5f, Physics::kDefaultRaycastLayers, "Near", 11.5f},  // exactly at the limit still hits
        {11.4f, Physics::kDefaultRaycastLayers, "(none)", 0},
        {14.0f, defaultOnly, "(none)", 0},
        {-1.0f, Layers::All, "(none)", 0},
        {std::numeric_limits<float>::quiet_NaN(), Layers::All, "(none)", 0},
        {Physics::kInfinity, 0u, "(none)", 0},
    };
    for (const auto& c : cases) {
        const auto hit = Physics::Raycast(kAlongZ, c.maxDistance, c.mask);
        EXPECT_EQ(HitName(hit), c.expected) << "max " << c.maxDistance << " mask " << c.mask;
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.expected;
        }
    }

    const auto all = Physics::RaycastAll(kAlongZ, Physics::kInfinity, Layers::All);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name(), "Ignored");
    EXPECT_EQ(all[1].gameObject()->name(), "Near");
    EXPECT_EQ(all[2].gameObject()->name(), "Far");
}

TEST(Physics, ShapesFollowTheirObjectsWorldTransform) {
    struct Case {
        const char* what;
        std::function<Collider*(WorldScene&)> make;
        std::optional<float> distance;  // along kAlongZ
        glm::vec3 normal{0, 0, -1};
    };
    const Case cases[] = {
        {"unit box at the origin",
         [](WorldScene& w) { return w.Box("B", {0, 0, 0}); }, 9.5f},
        {"stretched to 4 along x, then turned a quarter about y: 4 deep in z",
         [](WorldScene& w) {
             auto* b = w.Box("B", {0, 0, 0});
             b->transform().SetLocalScale({4, 1, 1});
             b->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
             return b;
         },
         8.0f},
        {"turned 45 degrees about y: an edge faces the ray",
         [](WorldScene& w) {
             auto* b = w.Box("B", {0, 0, 0});
             b->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
             return b;
         },
         10.0f - std::sqrt(0.5f), glm::vec3(0)},
        {"centre and size in local space, under a moved and scaled parent",
         [](WorldScene&) {
             auto* parent = GameObject::Create("P");
             parent->transform().SetPosition({0, 0, 3});
             parent->transform().SetLocalScale({2, 2, 2});
             auto* child = GameObject::Create("B", parent);
             auto* b = child->AddComponent<BoxCollider>();
             b->SetCenter({0, 0, -1});  // world centre z = 1
             b->SetSize({1, 1, -1});    // negative counts as 1: world depth 2
             return b;
         },
         10.0f},
        {"flat box (zero depth) is still hit",
         [](WorldScene& w) { return w.Box("B", {0, 0, 0}, 0, {1, 1, 0}); }, 10.0f},
        {"squashed by a zero scale: nothing to hit",
         [](WorldScene& w) {
             auto* b = w.Box("B", {0, 0, 0});
             b->transform().SetLocalScale({0, 1, 1});
             return b;
         },
         std::nullopt},
        {"beside the ray", [](WorldScene& w) { return w.Box("B", {0.6f, 0, 0}); }, std::nullopt},
        {"behind the ray's origin", [](WorldScene& w) { return w.Box("B", {0, 0, -12}); }, std::nullopt},
        {"the ray starts inside the box", [](WorldScene& w) { return w.Box("B", {0, 0, -10}); }, std::nullopt},
        {"sphere radius grows with the largest scale axis",
         [](WorldScene& w) {
             auto* s = w.Sphere("S", {0, 0, 0}, 0.5f);
             s->transform().SetLocalScale({1, 3, 1});
             return s;
         },
         8.5f},
        {"the ray starts inside the sphere", [](WorldScene& w) { return w.Sphere("S", {0, 0, -10}, 1); },
         std::nullopt},
        {"sphere of radius 0", [](WorldScene& w) { return w.Sphere("S", {0, 0, 0}, 0); }, std::nullopt},
    };
    for (const auto& c : cases) {
        WorldScene w(false);
        Collider* collider = c.make(w);
        const auto hit = Physics::Raycast(kAlongZ);
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->collider, collider) << c.what;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(glm::distance(hit->point, kAlongZ.GetPoint(*c.distance)), 0.0f, 1e-4f) << c.what;
        if (c.normal != glm::vec3(0)) {
            EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f) << c.what;
        }
    }
}

TEST(Physics, OnlyLiveCollidersOnLayersInRangeAreHit) {
    WorldScene w(false);
    auto* box = w.Box("B", {0, 0, 0});
    EXPECT_TRUE(Physics::Raycast(kAlongZ));

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(kAlongZ)) << "disabled";
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(kAlongZ)) << "hidden";
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(kAlongZ)) << "shown again";

    box->gameObject()->SetLayer(40);
    EXPECT_FALSE(Physics::Raycast(kAlongZ, Physics::kInfinity, Layers::All)) << "a layer outside 0..31 is in no mask";
    box->gameObject()->SetLayer(-1);
    EXPECT_FALSE(Physics::Raycast(kAlongZ, Physics::kInfinity, Layers::All));
    box->gameObject()->SetLayer(0);

    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 0}))) << "a zero direction hits nothing";

    Destroy(box->gameObject());
    w.driver.Frames(1);
    EXPECT_FALSE(Physics::Raycast(kAlongZ)) << "destroyed";
}

}  // namespace
