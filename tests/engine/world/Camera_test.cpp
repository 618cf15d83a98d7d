#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/world/VirtualCamera.h"
#include "tests/engine/world/WorldScene.h"

using namespace gw;
using gw::test::WorldScene;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const std::string& what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(Camera, OrthographicViewSpansTwiceItsSizeHighAndTheScreensAspectWide) {
    WorldScene w;
    // 1080 x 1920: aspect 0.5625, so the view is 10 high and 5.625 wide.
    const struct {
        glm::vec2 screen;
        glm::vec3 origin;
    } cases[] = {
        {{540, 960}, {0, 0, -9.7f}},
        {{0, 0}, {-2.8125f, -5, -9.7f}},
        {{1080, 1920}, {2.8125f, 5, -9.7f}},
        {{810, 480}, {1.40625f, -2.5f, -9.7f}},
    };
    for (const auto& c : cases) {
        const Ray ray = w.camera->ScreenPointToRay(c.screen);
        ExpectNear(ray.origin, c.origin, 1e-4f, "origin on the near plane");
        ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "parallel rays");
    }
    Input::system().SetScreenSize(1000, 500);
    w.camera->SetOrthographicSize(2);
    ExpectNear(w.camera->ScreenPointToRay(glm::vec2(1000, 0)).origin, {4, -2, -9.7f}, 1e-4f, "after a resize");
}

TEST(Camera, ScreenAndWorldPointsRoundTripForBothProjectionsAndAnyPose) {
    WorldScene w;
    w.camera->transform().SetPosition({3, 12, -4});
    w.camera->transform().SetEulerAngles({50, 30, 0});
    for (bool orthographic : {true, false}) {
        w.camera->SetOrthographic(orthographic);
        for (glm::vec2 screen : {glm::vec2(540, 960), glm::vec2(10, 1900), glm::vec2(1000, 33)}) {
            const std::string what = (orthographic ? "ortho " : "persp ") + std::to_string(screen.x);
            const glm::vec3 world = w.camera->ScreenToWorldPoint({screen, 7});
            ExpectNear(w.camera->WorldToScreenPoint(world), {screen, 7}, 2e-3f, what);
            // The ray through the screen point passes through that world point.
            const Ray ray = w.camera->ScreenPointToRay(screen);
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f, what + " ray");
            EXPECT_NEAR(w.camera->WorldToScreenPoint(ray.origin).z, w.camera->nearClipPlane(), 1e-4f) << what;
        }
    }
}

TEST(Camera, BadSettingsAreClampedAndProjectionsStayFinite) {
    WorldScene w;
    w.camera->SetOrthographicSize(0);
    EXPECT_GT(w.camera->orthographicSize(), 0.0f);
    w.camera->SetOrthographicSize(std::numeric_limits<float>::quiet_NaN());
    EXPECT_GT(w.camera->orthographicSize(), 0.0f);
    w.camera->SetClipPlanes(5, 1);
    EXPECT_GT(w.camera->farClipPlane(), w.camera->nearClipPlane());
    w.camera->SetFieldOfView(500);
    EXPECT_LE(w.camera->fieldOfView(), 179.0f);
    w.camera->SetOrthographic(false);
    const glm::vec3 p = w.camera->WorldToScreenPoint(w.camera->transform().position());  // in the camera's plane
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(Camera, MainIsTheFirstLiveCameraMarkedMain) {
    WorldScene w(false);
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "not marked";
    auto* first = GameObject::Create("First")->AddComponent<Camera>();
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    first->SetMain(true);
    second->SetMain(true);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->SetMain(true);
    EXPECT_EQ(Camera::main(), other);
    Destroy(other->gameObject());
    w.driver.Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(VirtualCamera, DrivesTheMainCamerasSizeAtOnceAndItsPoseEachFrame) {
    WorldScene w;
    auto* rig = GameObject::Create("Rig");
    auto* vcam = rig->AddComponent<VirtualCamera>();
    EXPECT_FLOAT_EQ(w.camera->orthographicSize(), 5.0f);

    vcam->SetOrthographicSize(9);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize(), 9.0f) << "a zoom reaches the camera before the frame ends";

    rig->transform().SetPosition({4, 20, -6});
    rig->transform().SetEulerAngles({45, 45, 0});
    w.driver.Frames(1);
    ExpectNear(w.camera->transform().position(), {4, 20, -6}, 1e-5f, "pose follows");
    ExpectNear(w.camera->transform().forward(), rig->transform().forward(), 1e-5f, "rotation follows");

    auto* closeUp = GameObject::Create("CloseUp")->AddComponent<VirtualCamera>();
    closeUp->SetOrthographicSize(3);
    closeUp->SetFollowsTransform(false);
    EXPECT_EQ(VirtualCamera::active(), closeUp) << "equal priority: the one enabled last";
    w.driver.Frames(1);
    EXPECT_FLOAT_EQ(w.camera->orthographicSize(), 3.0f);
    ExpectNear(w.camera->transform().position(), {4, 20, -6}, 1e-5f, "pose kept when not followed");

    vcam->SetPriority(20);
    vcam->SetOrthographicSize(0);  // clamped
    w.driver.Frames(1);
    EXPECT_EQ(VirtualCamera::active(), vcam);
    EXPECT_GT(w.camera->orthographicSize(), 0.0f);
    EXPECT_LT(w.camera->orthographicSize(), 0.01f);
}

TEST(VirtualCamera, WithoutAMainCameraNothingHappens) {
    WorldScene w(false);
    auto* vcam = GameObject::Create("Rig")->AddComponent<VirtualCamera>();
    vcam->SetOrthographicSize(7);
    w.driver.Frames(2);
    EXPECT_FLOAT_EQ(vcam->orthographicSize(), 7.0f);
}

}  // namespace
