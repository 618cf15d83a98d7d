#include "game/field/FieldObjects.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/ShapeRenderer.h"
#include "engine/world/VirtualCamera.h"
#include "game/camera/CameraBoundScript.h"
#include "game/camera/CameraManager.h"
#include "game/field/BuyMachine.h"
#include "game/field/ClaimMoney.h"
#include "game/field/CountdownMachine.h"
#include "game/field/FieldLayout.h"
#include "game/field/GameManager.h"
#include "game/field/KeepScreenSize.h"
#include "game/field/LookWhileHidden.h"
#include "game/field/MachineManager.h"
#include "game/field/MaintenanceMachine.h"
#include "game/field/OverhaulMachine.h"
#include "game/style/Artwork.h"
#include "game/style/Palette.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using namespace widget;
using Shape = gw::ShapeRenderer::Shape;

namespace {

// The tallest pump model is 3.2 high.
constexpr float kTimerPointHeight = 3.3f;
constexpr glm::vec3 kFacingDiagonal{0, 45, 0};

// A world object with a look, at a place.
Node Thing(std::string name, glm::vec3 at, Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 center = {}) {
    return Solid(std::move(name), shape, size, color, center).At(at);
}

Node& Tappable(Node& node, glm::vec3 size, glm::vec3 center = {}) {
    return node.With<gw::BoxCollider>([=](gw::BoxCollider& b) {
        b.SetSize(size);
        b.SetCenter(center);
    });
}

gw::AnimatorController Looping(std::initializer_list<const char*> states) {
    gw::AnimatorController c;
    for (const char* s : states) c.AddState(s, 1.0, true);
    return c;
}

// Pictures stand on the plot facing the camera, as the view turns them.
constexpr glm::vec3 kFacingCamera{FieldObjects::kCameraPitch, 45, 0};

// A picture standing on its bottom edge at `at`, `width` wide (its height by
// its aspect), facing the camera; drawn by depth like any shape.
Node Standing(std::string name, glm::vec3 at, const std::shared_ptr<const gw::Sprite>& picture, float width) {
    const glm::vec2 pixels(picture->pixelSize());
    const float height = width * pixels.y / std::max(1.0f, pixels.x);
    return Thing(std::move(name), at, Shape::Quad, {width, height, 0}, Palette::Untinted, {0, height / 2, 0})
        .Rotated(kFacingCamera)
        .Set<gw::ShapeRenderer>([picture](gw::ShapeRenderer& r) { r.SetSprite(picture); });
}

// The markers stand over the pump, above everything else on the field, and
// keep a readable size at any zoom: they never look like part of a pump.
// They stand just over the tallest pump, the clock inside the timer panel over it.
constexpr float kMarkWidth = 1.4f, kMarkHeight = 3.1f, kClockHeight = 3.6f;
Node Marker(const char* name, Artwork::Mark mark) {
    const auto icon = Artwork::MarkIcon(mark);
    const float at = mark == Artwork::Mark::Countdown ? kClockHeight : kMarkHeight;
    Node marker = Standing(name, {0, at, 0}, icon, kMarkWidth)
                      .Set<gw::ShapeRenderer>([](gw::ShapeRenderer& r) { r.SetSortingOrder(1); });
    const float height = kMarkWidth * static_cast<float>(icon->pixelSize().y) / static_cast<float>(icon->pixelSize().x);
    // Its tap area reaches a little below its point, down to the pump.
    Tappable(marker, {kMarkWidth + 0.4f, height + 1.0f, 1.0f}, {0, height / 2 - 0.5f, 0});
    marker.With<KeepScreenSize>([height](KeepScreenSize& k) {
        k.height = height;
        k.minPixels = 72;
        k.maxPixels = 150;
    });
    return std::move(marker.Hidden());
}

}  // namespace

Node FieldObjects::Plot(int index, glm::vec3 at, Territory territory) {
    const std::string name = "Plot" + std::to_string(index);
    // The plot's plate lies on the ground: drawn after it, before anything
    // standing; while it is empty a plus over it says a pump can be bought.
    Node buy = Thing("buyMiningOil", {0, 0.1f, 0}, Shape::Box, {3, 0.2f, 3}, Palette::Plot)
                   .Set<gw::ShapeRenderer>([](gw::ShapeRenderer& r) { r.SetSortingOrder(-1); });
    Tappable(buy, {4, 0.4f, 4}).With<BuyMachine>().Into(&MachineManager::buyMiningOil);
    // Where the markers stand, so that it never covers one over the plot in front.
    buy.Child(Standing("BuyHint", {0, kMarkHeight - 0.1f, 0}, Artwork::BuyHint(), kMarkWidth)
                  .With<KeepScreenSize>([](KeepScreenSize& k) {
                      k.height = kMarkWidth * 112 / 96;
                      k.minPixels = 72;
                      k.maxPixels = 150;
                  }));

    Node models = Node::Named("machineObject");
    Node points = Node::Named("posTargetWorker");
    const bool sea = territory == Territory::SEA;
    for (int env = 0; env < FieldLayout::kPumpModels; ++env) {
        // Five levels of three models, each a little bigger than the one
        // before; at sea the platform makes them taller, so they are narrower.
        const float width = (sea ? 3.3f : 3.7f) + 0.25f * static_cast<float>(env % 3);
        models.Child(Standing("Model" + std::to_string(env), {}, Artwork::PumpJack(sea, env / 3), width)
                         .With<gw::Animator>([](gw::Animator& a) { a.SetController(Looping({"Idle", "Mining"})); })
                         .Into(&MachineManager::machineObject)
                         .Hidden());
        // Beside the pump, facing it.
        points.Child(Node::Named("Point" + std::to_string(env))
                         .At({-2.2f, 0, -2.2f})
                         .Rotated(kFacingDiagonal)
                         .Into(&MachineManager::posTargetWorker));
    }
    return Node::Named(name)
        .At(at)
        .With<MachineManager>([index](MachineManager& m) {
            m.indexMachine = index;
            m.soundLoop = true;
        })
        .With<gw::AudioSource>()
        .Into(&MachineManager::sound)
        .Into(&GameManager::oilActive)
        .Bind(&MachineManager::TimerPlayPanel, "PumpTimers/" + name + "/TimerPlayPanel")
        .Bind(&MachineManager::timeCountdown, "PumpTimers/" + name + "/TimerPlayPanel/timeCountdown")
        .Bind(&MachineManager::CountdownImg, "PumpTimers/" + name + "/TimerPlayPanel/CountdownImg")
        .Children({
            std::move(buy),
            std::move(models),
            // The clock shows once the timer over it is folded away.
            Marker("CountdownShowObj", Artwork::Mark::Countdown)
                .With<CountdownMachine>()
                .With<LookWhileHidden>()
                .Bind(&LookWhileHidden::panel, "PumpTimers/" + name + "/TimerPlayPanel")
                .Into(&MachineManager::CountdownShowObj),
            Marker("ClaimMoneyObj", Artwork::Mark::Claim).With<ClaimMoney>().Into(&MachineManager::ClaimMoneyObj),
            Marker("MaintenanceObj", Artwork::Mark::Maintenance)
                .With<MaintenanceMachine>()
                .Into(&MachineManager::MaintenanceObj),
            Marker("OverhaulObj", Artwork::Mark::Overhaul).With<OverhaulMachine>().Into(&MachineManager::OverhaulObj),
            std::move(points),
            Node::Named("WorldPoint").At({0, 3, 0}).Into(&MachineManager::WorldPoint),
            // Just over the tallest pump model: its timer panel sits on top of it.
            Node::Named("TimerPoint").At({0, kTimerPointHeight, 0}),
            Node::Named("claimCoin")
                .At({0, 3, 0})
                .With<gw::ParticleSystem>([](gw::ParticleSystem& p) { p.SetDuration(1.0); })
                .Into(&MachineManager::claimCoin),
            Node::Named("repairSmoke")
                .At({0, 2, 0})
                .With<gw::ParticleSystem>([](gw::ParticleSystem& p) { p.SetDuration(1.5); })
                .Into(&MachineManager::repairSmoke),
        });
}

Node FieldObjects::Truck(glm::vec3 at) {
    gw::AnimatorController c;
    c.AddState("Idle", 1.0, true).AddState("Transport", 4.0);
    c.AddTransition({.to = "Transport", .conditions = {gw::AnimatorController::Trigger("Transport")}});
    c.AddTransition({.from = "Transport", .to = "Idle", .hasExitTime = true});
    return Thing("truckAnim", at, Shape::Box, {2.4f, 2.0f, 4.5f}, Palette::Truck, {0, 1, 0})
        .With<gw::Animator>([c](gw::Animator& a) { a.SetController(c); })
        .Into(&GameManager::truckAnim);
}

Node FieldObjects::OilBarrels() {
    Node group = Node::Named("OilBarrels");
    for (int i = 0; i < 5; ++i)
        group.Child(Thing("Barrel", {0, 0.5f * static_cast<float>(i % 2), 0}, Shape::Capsule, {0.6f, 0.9f, 0.6f},
                          Palette::Barrel));
    return group;
}

std::vector<Node> FieldObjects::Camera(const FieldLayout& layout) {
    const float back = layout.cameraBack;
    const float height = back * std::sqrt(2.0f) * std::tan(glm::radians(kCameraPitch));
    const glm::vec2 bound = layout.bound;
    const float size = layout.cameraSize;
    const glm::vec2 zoom(layout.cameraMinSize, layout.cameraMaxSize);
    Node ground = Thing("Ground", {0, -0.5f, 0}, Shape::Box, {400, 1, 400},
                        layout.territory == Territory::SEA ? Palette::FieldSea : Palette::FieldLand);
    // Drawn first, under everything on it.
    ground.Set<gw::ShapeRenderer>([](gw::ShapeRenderer& r) { r.SetSortingOrder(-2); });
    Tappable(ground, {400, 1, 400}).Layer(gw::Layers::NameToLayer("Ground"));
    return {
        std::move(ground),
        // The bound lies on the ground, turned to the view: its local y runs up the screen.
        Node::Named("CameraBound")
            .At(layout.cameraLookAt)
            .Rotated({90, 45, 0})
            .With<CameraBoundScript>([bound, area = layout.centreArea](CameraBoundScript& b) {
                b.SetBound({0, 0, bound.x, bound.y});
                b.centreArea = gw::Rect(area.x, area.y, area.z, area.w);
            }),
        Node::Named("CameraRig")
            .At(layout.cameraLookAt + glm::vec3(-back, height, -back))
            .Rotated({kCameraPitch, 45, 0})
            .With<gw::VirtualCamera>([size](gw::VirtualCamera& v) { v.SetOrthographicSize(size); })
            .With<CameraManager>([back, zoom](CameraManager& c) {
                c.camCenterDistance_X = c.camCenterDistance_Z = back;
                c._minZoomFactor = zoom.x;
                c._maxZoomFactor = zoom.y;
            })
            .Into(&GameManager::cam)
            .Bind(&CameraManager::cam, "CameraRig")
            .Bind(&CameraManager::sceneCamera, "CameraRig/Main Camera")
            .Child(Node::Named("Main Camera").With<gw::Camera>([size](gw::Camera& c) {
                c.SetMain(true);
                c.SetOrthographicSize(size);
                c.SetClipPlanes(0.3f, 400);
            })),
    };
}

}  // namespace gushwell
