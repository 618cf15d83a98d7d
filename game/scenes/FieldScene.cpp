#include "game/scenes/FieldScene.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/blueprint/Blueprint.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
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
#include "game/field/CollectCoinsAnim.h"
#include "game/field/CountdownMachine.h"
#include "game/field/FieldLayout.h"
#include "game/field/FollowWorldPoint.h"
#include "game/field/GameManager.h"
#include "game/field/MachineManager.h"
#include "game/field/MaintenanceMachine.h"
#include "game/field/OverhaulMachine.h"
#include "game/fieldlife/FieldFigures.h"
#include "game/fieldlife/FieldLifeLayout.h"
#include "game/field/WorkerManager.h"
#include "game/field/UIBuyMachineButton.h"
#include "game/field/UIGameManager.h"
#include "game/field/FieldPanels.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScreen.h"
#include "game/style/Widgets.h"

namespace gushwell {

using gw::Node;
using gw::UiRect;
using namespace widget;
using Shape = gw::ShapeRenderer::Shape;

namespace {

// The camera looks down 30 degrees along the ground's diagonal, from the
// layout's distance back on both ground axes.
constexpr float kCamPitch = 30;
// The tallest pump model is 3.2 high.
constexpr float kTimerPointHeight = 3.3f;
constexpr glm::vec3 kFacingDiagonal{0, 45, 0};
constexpr glm::vec4 kLand{0.42f, 0.62f, 0.30f, 1}, kSea{0.18f, 0.42f, 0.70f, 1};

// A world object with a look.
Node Thing(std::string name, glm::vec3 at, Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 center = {}) {
    return Node::Named(std::move(name)).At(at).With<gw::ShapeRenderer>([=](gw::ShapeRenderer& r) {
        r.SetShape(shape)->SetSize(size)->SetColor(color)->SetCenter(center);
    });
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
glm::vec4 ModelColor(int env) {
    static const glm::vec4 tiers[] = {{0.55f, 0.55f, 0.58f, 1}, {0.35f, 0.55f, 0.80f, 1}, {0.55f, 0.40f, 0.75f, 1},
                                      {0.85f, 0.55f, 0.20f, 1}, {0.85f, 0.25f, 0.25f, 1}};
    return tiers[env / 3];
}

Node Marker(const char* name, Shape shape, glm::vec4 color) {
    Node marker = Thing(name, {0, 4.2f, 0}, shape, glm::vec3(1.4f), color);
    Tappable(marker, glm::vec3(1.8f));
    return std::move(marker.Hidden());
}

Node Plot(int index, glm::vec3 at) {
    const std::string name = "Plot" + std::to_string(index);
    // The plot's plate lies on the ground: drawn after it, before anything standing.
    Node buy = Thing("buyMiningOil", {0, 0.1f, 0}, Shape::Box, {3, 0.2f, 3}, {0.80f, 0.78f, 0.70f, 1})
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
            Marker("CountdownShowObj", Shape::Sphere, {0.30f, 0.80f, 0.40f, 1})
                .With<CountdownMachine>()
                .Into(&MachineManager::CountdownShowObj),
            Marker("ClaimMoneyObj", Shape::Sphere, {1.0f, 0.82f, 0.15f, 1})
                .With<ClaimMoney>()
                .Into(&MachineManager::ClaimMoneyObj),
            Marker("MaintenanceObj", Shape::Box, {0.25f, 0.55f, 0.95f, 1})
                .With<MaintenanceMachine>()
                .Into(&MachineManager::MaintenanceObj),
            Marker("OverhaulObj", Shape::Box, {0.90f, 0.20f, 0.20f, 1})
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

// A pump's timer panel stands on top of its pump on the UI layer and takes no
// taps. Zoomed out, it shrinks to fit the gap up to the plot behind (one plot
// further back rises 7 / sqrt(2) on the screen; the pump's top takes the rest).
Node TimerPanel(int index) {
    const std::string plot = "Plot" + std::to_string(index);
    auto quiet = [](gw::Graphic& g) { g.raycastTarget = false; };
    constexpr float kGap = 6, kHeight = 84;
    return Node::Element(plot, UiRect::Centered({0, 0}))
        .With<FollowWorldPoint>([](FollowWorldPoint& f) {
            f.fitHeight = kGap + kHeight;
            f.fitWorld = 2.0f;
        })
        .Bind(&FollowWorldPoint::target, plot + "/TimerPoint")
        .Child(Panel("TimerPlayPanel", UiRect::Centered({230, kHeight}, {0, kGap + kHeight / 2}),
                     {0.08f, 0.09f, 0.12f, 0.85f},
                     {
                         Panel("CountdownImg", UiRect::Centered({210, 14}, {0, -30}), {0.30f, 0.85f, 0.40f, 1})
                             .Set<gw::Image>([quiet](gw::Image& i) {
                                 quiet(i);
                                 i.SetFillAmount(0);
                             }),
                         Label("timeCountdown", TextStyle{38, Palette::Ink}, UiRect::Centered({220, 56}, {0, 10}))
                             .Set<gw::Text>(quiet),
                     })
                   .Set<gw::Image>(quiet)
                   .With<gw::TweenComponent>([](gw::TweenComponent& t) {
                       t.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1),
                              .from = glm::vec3(0.2f), .duration = 0.25, .ease = gw::Ease::OutBack});
                       t.Add({.id = "out", .property = gw::TweenProperty::Scale, .to = glm::vec3(0.2f),
                              .from = glm::vec3(1), .duration = 0.2, .ease = gw::Ease::InQuad,
                              .hideOnComplete = true});
                   })
                   .Hidden());
}

Node Truck(glm::vec3 at) {
    gw::AnimatorController c;
    c.AddState("Idle", 1.0, true).AddState("Transport", 4.0);
    c.AddTransition({.to = "Transport", .conditions = {gw::AnimatorController::Trigger("Transport")}});
    c.AddTransition({.from = "Transport", .to = "Idle", .hasExitTime = true});
    return Thing("truckAnim", at, Shape::Box, {2.4f, 2.0f, 4.5f}, {0.75f, 0.18f, 0.15f, 1}, {0, 1, 0})
        .With<gw::Animator>([c](gw::Animator& a) { a.SetController(c); })
        .Into(&GameManager::truckAnim);
}

Node OilBarrels() {
    Node group = Node::Named("OilBarrels");
    for (int i = 0; i < 5; ++i)
        group.Child(Thing("Barrel", {0, 0.5f * static_cast<float>(i % 2), 0}, Shape::Capsule, {0.6f, 0.9f, 0.6f},
                          {0.15f, 0.15f, 0.18f, 1}));
    return group;
}

Node Coin() {
    return Panel("Coin", UiRect::Centered({56, 56}), Palette::Gold).Set<gw::Image>([](gw::Image& i) {
        i.raycastTarget = false;
    });
}

std::vector<Node> Camera(const FieldLayout& layout) {
    const float back = layout.cameraBack;
    const float height = back * std::sqrt(2.0f) * std::tan(glm::radians(kCamPitch));
    const glm::vec2 bound = layout.bound;
    const float size = layout.cameraSize;
    const glm::vec2 zoom(layout.cameraMinSize, layout.cameraMaxSize);
    Node ground = Thing("Ground", {0, -0.5f, 0}, Shape::Box, {400, 1, 400},
                        layout.territory == Territory::SEA ? kSea : kLand);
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
            .Rotated({kCamPitch, 45, 0})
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

}  // namespace

void FieldScene::Build(const std::string& sceneName) {
    const std::string code = sceneName.substr(std::string(GameScenes::kFieldPrefix).size());
    const FieldLayout* layout = FieldLayout::Find(code);
    if (!layout) {
        gw::Log::Warning("No layout for field \"" + code + "\"; the first field's is used");
        layout = &FieldLayout::All().front();
    }
    gw::Blueprint::Build(Blueprint(*layout));
}

void FieldScene::RegisterTemplates() {
    const std::string scene = GameScenes::kFieldPrefix + FieldLayout::All().front().envCode;
    gw::TemplateRegistry::Register(kOilBarrels, OilBarrels, scene);
    gw::TemplateRegistry::Register(kCoin, Coin, scene);
}

std::vector<Node> FieldScene::Blueprint(const FieldLayout& layout) {
    std::vector<Node> panels = FieldPanels::All();
    Node timers = Node::Element("PumpTimers", UiRect::Fill());
    for (size_t i = 0; i < layout.plots.size(); ++i) timers.Child(TimerPanel(static_cast<int>(i)));
    // Under the panels, so that a panel covers the timers.
    panels.insert(panels.begin(), std::move(timers));
    const glm::vec2 coinTarget = layout.coinTarget;
    panels.push_back(Node::Element("collectCoinsAnim", UiRect{{0, 0}, {0, 0}, {0.5f, 0.5f}, coinTarget, {10, 10}})
                         .With<CollectCoinsAnim>([](CollectCoinsAnim& c) {
                             c.CoinPrefab = gw::Blueprint::AsTemplate(gw::TemplateRegistry::Find(kCoin));
                         })
                         .Into(&GameManager::collectCoinsAnim));

    std::vector<Node> roots = Camera(layout);
    for (size_t i = 0; i < layout.plots.size(); ++i) roots.push_back(Plot(static_cast<int>(i), layout.plots[i]));
    if (layout.truck) roots.push_back(Truck(*layout.truck));
    // The moving figures (game/fieldlife), before the controller, so that they
    // are awake when it sends them to the pumps it builds.
    const bool sea = layout.territory == Territory::SEA;
    for (size_t i = 0; i < layout.workers.size(); ++i)
        roots.push_back(FieldFigures::Worker(static_cast<int>(i), layout.workers[i], layout.territory)
                            .Into(&GameManager::workers));
    if (sea) roots.push_back(FieldFigures::Dock(FieldLifeLayout::DockCentre(layout), FieldLifeLayout::DockSize()));
    Node characters = Node::Named("Characters");
    const auto people = FieldLifeLayout::Characters(layout);
    for (size_t i = 0; i < people.size(); ++i)  // their chat bubbles face the camera
        characters.Child(FieldFigures::Character(static_cast<int>(i), people[i],
                                                 glm::quat(glm::radians(glm::vec3(kCamPitch, 45, 0)))));
    roots.push_back(std::move(characters));
    const auto territory = layout.territory;
    roots.push_back(Node::Named("UIGameManager").With<UIGameManager>([territory](UIGameManager& ui) { ui.type = territory; }));
    // Last, so that every plot, worker and camera is awake when it builds the pumps.
    roots.push_back(Node::Named("GameManager").With<GameManager>([](GameManager& g) {
        g.animateOilPrefabs = gw::Blueprint::AsTemplate(gw::TemplateRegistry::Find(kOilBarrels));
    }));
    return LoadingScreen::Scene(std::move(panels), std::move(roots));
}

}  // namespace gushwell
