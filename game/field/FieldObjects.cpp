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
#include "game/field/MachineManager.h"
#include "game/field/MaintenanceMachine.h"
#include "game/field/OverhaulMachine.h"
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

// The pump models by env code: five tiers of three, taller and warmer per tier.
glm::vec4 ModelColor(int env) { return Palette::PumpTiers[env / 3]; }

Node Marker(const char* name, Shape shape, glm::vec4 color) {
    Node marker = Thing(name, {0, 4.2f, 0}, shape, glm::vec3(1.4f), color);
    Tappable(marker, glm::vec3(1.8f));
    return std::move(marker.Hidden());
}

}  // namespace

Node FieldObjects::Plot(int index, glm::vec3 at) {
    const std::string name = "Plot" + std::to_string(index);
    // The plot's plate lies on the ground: drawn after it, before anything standing.
    Node buy = Thing("buyMiningOil", {0, 0.1f, 0}, Shape::Box, {3, 0.2f, 3}, Palette::Plot)
                   .Set<gw::ShapeRenderer>([](gw::ShapeRenderer& r) { r.SetSortingOrder(-1); });
    Tappable(buy, {4, 0.4f, 4}).With<BuyMachine>().Into(&MachineManager::buyMiningOil);

    Node models = Node::Named("machineObject");
    Node points = Node::Named("posTargetWorker");
    for (int env = 0; env < FieldLayout::kPumpModels; ++env) {
        const float height = 2.0f + 0.3f * static_cast<float>(env / 3);
        models.Child(Thing("Model" + std::to_string(env), {}, Shape::Box, {2.2f, height, 2.2f}, ModelColor(env),
                           {0, height / 2, 0})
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
            Marker("CountdownShowObj", Shape::Sphere, Palette::CountdownMark)
                .With<CountdownMachine>()
                .Into(&MachineManager::CountdownShowObj),
            Marker("ClaimMoneyObj", Shape::Sphere, Palette::ClaimMark)
                .With<ClaimMoney>()
                .Into(&MachineManager::ClaimMoneyObj),
            Marker("MaintenanceObj", Shape::Box, Palette::MaintenanceMark)
                .With<MaintenanceMachine>()
                .Into(&MachineManager::MaintenanceObj),
            Marker("OverhaulObj", Shape::Box, Palette::OverhaulMark)
                .With<OverhaulMachine>()
                .Into(&MachineManager::OverhaulObj),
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
