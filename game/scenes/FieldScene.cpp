#include "game/scenes/FieldScene.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/blueprint/Blueprint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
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
#include "game/fieldlife/WorkerManager.h"
#include "game/fieldui/UIBuyMachineButton.h"
#include "game/fieldui/UIGameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneKit.h"

namespace gushwell {
namespace {

using Shape = gw::ShapeRenderer::Shape;

// The camera looks down 30 degrees along the ground's diagonal, from this far
// back on both ground axes.
constexpr float kCamBack = 30;
constexpr float kCamPitch = 30;
constexpr glm::vec4 kLand{0.42f, 0.62f, 0.30f, 1}, kSea{0.18f, 0.42f, 0.70f, 1};
constexpr glm::vec4 kSheet{0.12f, 0.14f, 0.18f, 0.96f}, kButton{0.95f, 0.62f, 0.12f, 1},
    kCancel{0.45f, 0.47f, 0.52f, 1}, kRow{0.22f, 0.25f, 0.31f, 1};

glm::quat Yaw() { return glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)); }

gw::GameObject* World(const std::string& name, gw::GameObject* parent, glm::vec3 local) {
    auto* object = gw::GameObject::Create(name, parent);
    object->transform().SetLocalPosition(local);
    return object;
}

gw::ShapeRenderer* Look(gw::GameObject* object, Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 center = {}) {
    return object->AddComponent<gw::ShapeRenderer>()->SetShape(shape)->SetSize(size)->SetColor(color)->SetCenter(center);
}

gw::BoxCollider* Hit(gw::GameObject* object, glm::vec3 size, glm::vec3 center = {}) {
    auto* box = object->AddComponent<gw::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

gw::GameObject* Element(const std::string& name, gw::GameObject* parent, glm::vec2 position, glm::vec2 size) {
    auto* object = gw::Ui::CreateElement(name, parent);
    auto* rect = object->GetComponent<gw::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

gw::Text* Label(const std::string& name, gw::GameObject* parent, const std::string& text, glm::vec2 position,
                glm::vec2 size, float fontSize = 44) {
    auto* label = Element(name, parent, position, size)->AddComponent<gw::Text>(text);
    label->fontSize = fontSize;
    label->raycastTarget = false;
    return label;
}

gw::Button* Control(const std::string& name, gw::GameObject* parent, const std::string& text, glm::vec2 position,
                    glm::vec2 size = {380, 130}, glm::vec4 color = kButton) {
    auto* object = Element(name, parent, position, size);
    object->AddComponent<gw::Image>()->SetColor(color);
    auto* button = object->AddComponent<gw::Button>();
    Label("Text", object, text, {0, 0}, size);
    return button;
}

gw::GameObject* Sheet(const std::string& name, gw::GameObject* parent, glm::vec2 size, const std::string& title) {
    // A full-screen shade under the sheet keeps taps off the field while it is up.
    auto* shade = gw::Ui::CreateElement(name, parent);
    shade->GetComponent<gw::RectTransform>()->Stretch();
    shade->AddComponent<gw::Image>()->SetColor({0, 0, 0, 0.45f});
    auto* sheet = Element("Sheet", shade, {0, 0}, size);
    sheet->AddComponent<gw::Image>()->SetColor(kSheet);
    Label("Title", shade, title, {0, size.y / 2 - 90}, {size.x - 60, 100}, 56);
    shade->SetActive(false);
    return shade;
}

void Hide(gw::GameObject* object) {
    if (object) object->SetActive(false);
}

gw::AnimatorController Looping(std::initializer_list<const char*> states) {
    gw::AnimatorController c;
    for (const char* s : states) c.AddState(s, 1.0, true);
    return c;
}

// The pump models by env code: five tiers of three, bigger and warmer per tier.
glm::vec4 ModelColor(int env) {
    static const glm::vec4 tiers[] = {
        {0.55f, 0.55f, 0.58f, 1}, {0.35f, 0.55f, 0.80f, 1}, {0.55f, 0.40f, 0.75f, 1},
        {0.85f, 0.55f, 0.20f, 1}, {0.85f, 0.25f, 0.25f, 1}};
    return tiers[env / 3];
}

MachineManager* BuildPlot(int index, const FieldLayout& layout, gw::GameObject* timers) {
    auto* plot = World("Plot" + std::to_string(index), nullptr, layout.plots[static_cast<size_t>(index)]);
    auto* pump = plot->AddComponent<MachineManager>();
    pump->indexMachine = index;
    pump->sound = plot->AddComponent<gw::AudioSource>();
    pump->soundLoop = true;

    auto* buy = World("buyMiningOil", plot, {0, 0.1f, 0});
    Look(buy, Shape::Box, {4, 0.2f, 4}, {0.80f, 0.78f, 0.70f, 1});
    Hit(buy, {4, 0.4f, 4});
    pump->buyMiningOil = buy->AddComponent<BuyMachine>();

    auto* models = World("machineObject", plot, {});
    for (int env = 0; env < FieldLayout::kPumpModels; ++env) {
        auto* model = World("Model" + std::to_string(env), models, {});
        const float height = 2.0f + 0.3f * static_cast<float>(env / 3);
        Look(model, Shape::Box, {2.2f, height, 2.2f}, ModelColor(env), {0, height / 2, 0});
        model->AddComponent<gw::Animator>()->SetController(Looping({"Idle", "Mining"}));
        model->SetActive(false);
        pump->machineObject.emplace_back(model);
    }

    auto marker = [&](const char* name, Shape shape, glm::vec4 color) {
        auto* object = World(name, plot, {0, 4.2f, 0});
        Look(object, shape, {1.4f, 1.4f, 1.4f}, color);
        Hit(object, {1.8f, 1.8f, 1.8f});
        object->SetActive(false);
        return object;
    };
    auto* countdown = marker("CountdownShowObj", Shape::Sphere, {0.30f, 0.80f, 0.40f, 1});
    countdown->AddComponent<CountdownMachine>();
    pump->CountdownShowObj = countdown;
    auto* claim = marker("ClaimMoneyObj", Shape::Sphere, {1.0f, 0.82f, 0.15f, 1});
    claim->AddComponent<ClaimMoney>();
    pump->ClaimMoneyObj = claim;
    auto* maintenance = marker("MaintenanceObj", Shape::Box, {0.25f, 0.55f, 0.95f, 1});
    maintenance->AddComponent<MaintenanceMachine>();
    pump->MaintenanceObj = maintenance;
    auto* overhaul = marker("OverhaulObj", Shape::Box, {0.90f, 0.20f, 0.20f, 1});
    overhaul->AddComponent<OverhaulMachine>();
    pump->OverhaulObj = overhaul;

    auto* points = World("posTargetWorker", plot, {});
    for (int env = 0; env < FieldLayout::kPumpModels; ++env) {
        auto* point = World("Point" + std::to_string(env), points, {-2.2f, 0, -2.2f});
        point->transform().SetLocalRotation(Yaw());  // facing the pump
        pump->posTargetWorker.emplace_back(point);
    }
    auto* worldPoint = World("WorldPoint", plot, {0, 3, 0});
    pump->WorldPoint = worldPoint;
    pump->claimCoin = World("claimCoin", plot, {0, 3, 0})->AddComponent<gw::ParticleSystem>();
    pump->claimCoin->SetDuration(1.0);
    pump->repairSmoke = World("repairSmoke", plot, {0, 2, 0})->AddComponent<gw::ParticleSystem>();
    pump->repairSmoke->SetDuration(1.5);

    // The timer panel floats over the pump on the UI layer; it takes no taps.
    auto* anchor = Element("Plot" + std::to_string(index), timers, {0, 0}, {0, 0});
    anchor->AddComponent<FollowWorldPoint>()->target = World("TimerPoint", plot, {0, 6.2f, 0});
    auto* panel = Element("TimerPlayPanel", anchor, {0, 0}, {230, 84});
    auto* back = panel->AddComponent<gw::Image>();
    back->SetColor({0.08f, 0.09f, 0.12f, 0.85f});
    back->raycastTarget = false;
    auto* fill = Element("CountdownImg", panel, {0, -30}, {210, 14})->AddComponent<gw::Image>();
    fill->SetColor({0.30f, 0.85f, 0.40f, 1});
    fill->raycastTarget = false;
    fill->SetFillAmount(0);
    pump->CountdownImg = fill;
    pump->timeCountdown = Label("timeCountdown", panel, "", {0, 10}, {220, 56}, 38);
    auto* tweens = panel->AddComponent<gw::TweenComponent>();
    tweens->Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1), .from = glm::vec3(0.2f),
                 .duration = 0.25, .ease = gw::Ease::OutBack});
    tweens->Add({.id = "out", .property = gw::TweenProperty::Scale, .to = glm::vec3(0.2f), .from = glm::vec3(1),
                 .duration = 0.2, .ease = gw::Ease::InQuad, .hideOnComplete = true});
    pump->TimerPlayPanel = tweens;
    panel->SetActive(false);
    return pump;
}

gw::Animator* BuildTruck(glm::vec3 at) {
    auto* truck = World("truckAnim", nullptr, at);
    Look(truck, Shape::Box, {2.4f, 2.0f, 4.5f}, {0.75f, 0.18f, 0.15f, 1}, {0, 1, 0});
    gw::AnimatorController c;
    c.AddState("Idle", 1.0, true).AddState("Transport", 4.0);
    c.AddTransition({.to = "Transport", .conditions = {gw::AnimatorController::Trigger("Transport")}});
    c.AddTransition({.from = "Transport", .to = "Idle", .hasExitTime = true});
    auto* anim = truck->AddComponent<gw::Animator>();
    anim->SetController(std::move(c));
    return anim;
}

gw::GameObject* OilBarrels(gw::GameObject* parent) {
    auto* group = gw::GameObject::Create("OilBarrels", parent);
    for (int i = 0; i < 5; ++i)
        Look(World("Barrel", group, {0, 0.5f * static_cast<float>(i % 2), 0}), Shape::Capsule, {0.6f, 0.9f, 0.6f},
             {0.15f, 0.15f, 0.18f, 1});
    return group;
}

gw::GameObject* Coin(gw::GameObject* parent) {
    auto* coin = Element("Coin", parent, {0, 0}, {56, 56});
    auto* image = coin->AddComponent<gw::Image>();
    image->SetColor({1.0f, 0.84f, 0.15f, 1});
    image->raycastTarget = false;
    return coin;
}

void BuildCamera(const FieldLayout& layout) {
    auto* ground = World("Ground", nullptr, {0, -0.5f, 0});
    ground->SetLayer(gw::Layers::NameToLayer("Ground"));
    Hit(ground, {400, 1, 400});
    Look(ground, Shape::Box, {400, 1, 400}, layout.territory == UIGameManager::Teritory::SEA ? kSea : kLand);

    auto* bound = World("CameraBound", nullptr, layout.cameraLookAt);
    bound->transform().SetRotation(Yaw() * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    bound->AddComponent<CameraBoundScript>()->SetBound({0, 0, layout.bound.x, layout.bound.y});

    const float height = kCamBack * std::sqrt(2.0f) * std::tan(glm::radians(kCamPitch));
    auto* rig = World("CameraRig", nullptr, layout.cameraLookAt + glm::vec3(-kCamBack, height, -kCamBack));
    rig->transform().SetRotation(Yaw() * glm::angleAxis(glm::radians(kCamPitch), glm::vec3(1, 0, 0)));
    auto* lens = rig->AddComponent<gw::VirtualCamera>();
    lens->SetOrthographicSize(layout.cameraSize);
    auto* camera = World("Main Camera", rig, {})->AddComponent<gw::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(layout.cameraSize);
    camera->SetClipPlanes(0.3f, 400);
    auto* manager = rig->AddComponent<CameraManager>();
    manager->sceneCamera = camera;
    manager->cam = lens;
    manager->camCenterDistance_X = manager->camCenterDistance_Z = kCamBack;
}

void BuildPanels(gw::GameObject* canvas, const FieldLayout& layout, UIGameManager* ui) {
    ui->type = layout.territory;
    ui->nameArea = Label("nameArea", canvas, "", {0, 880}, {900, 110}, 60);
    Control("TravelRegionButton", canvas, "Map", {-400, 880}, {220, 110})->onClick.AddListener([ui] {
        ui->ButtonSound();
        ui->TravelRegionButton();
    });

    // The shop: one row per pump model, shown once a list offers it.
    auto* shop = Sheet("BuyOilPanel", canvas, {960, 1500}, "Pump shop");
    ui->BuyOilPanel = shop;
    auto* rows = Element("oilsBuy", shop, {0, -40}, {900, 1180});
    auto* grid = rows->AddComponent<gw::GridLayoutGroup>();
    grid->cellSize = {290, 220};
    grid->spacing = {15, 15};
    grid->constraintCount = 3;
    for (int env = 0; env < FieldLayout::kPumpModels; ++env) {
        auto* row = Element("oilsBuy" + std::to_string(env), rows, {0, 0}, {290, 220});
        row->AddComponent<gw::Image>()->SetColor(kRow);
        auto* offer = row->AddComponent<UIBuyMachineButton>();
        offer->envCode = std::to_string(env);
        offer->nameText = Label("nameText", row, "", {0, 50}, {270, 70}, 36);
        offer->priceText = Label("priceText", row, "", {0, -40}, {270, 70}, 40);
        row->AddComponent<gw::Button>()->onClick.AddListener([offer] { offer->ConfimBuyMachinePanel(); });
        row->SetActive(false);
        ui->oilsBuy.emplace_back(offer);
    }
    gw::Ref<gw::GameObject> shopRef(shop);
    Control("CancelSound", shop, "Close", {0, -680}, {380, 110}, kCancel)->onClick.AddListener([ui, shopRef] {
        ui->CancelSound();
        if (auto* s = shopRef.Get()) s->SetActive(false);
    });

    // The purchase confirmation: its confirm button is bound to the row at run time.
    auto* confirm = Sheet("confirmOilPanel", canvas, {800, 560}, "Buy this pump?");
    ui->confirmOilPanel = confirm;
    gw::Ref<gw::GameObject> confirmRef(confirm);
    ui->ConfirmBuyMachine = Control("ConfirmBuyMachine", confirm, "Buy", {-200, -130});
    ui->ConfirmBuyMachine->onClick.AddListener([confirmRef, shopRef] {
        Hide(confirmRef.Get());
        Hide(shopRef.Get());
    });
    Control("CancelBuyMachine", confirm, "Cancel", {200, -130}, {380, 130}, kCancel)
        ->onClick.AddListener([ui, confirmRef] {
            ui->CancelSound();
            ui->CancelBuyMachine();
            Hide(confirmRef.Get());
        });

    auto feePanel = [&](const char* name, const char* title, const char* confirmName, void (UIGameManager::*onConfirm)(),
                        gw::Ref<gw::Text>& price) {
        auto* panel = Sheet(name, canvas, {800, 640}, title);
        Label("Fee", panel, "Fee", {0, 90}, {700, 70}, 40);
        price = Label(std::string(name).replace(std::string(name).find("Panel"), 5, "Price"), panel, "", {0, 10},
                      {700, 90}, 64);
        Control(confirmName, panel, "Pay", {-200, -170})->onClick.AddListener([ui, onConfirm] { (ui->*onConfirm)(); });
        gw::Ref<gw::GameObject> self(panel);
        Control("CancelSound", panel, "Cancel", {200, -170}, {380, 130}, kCancel)->onClick.AddListener([ui, self] {
            ui->CancelSound();
            Hide(self.Get());
        });
        return panel;
    };
    ui->MaintenanceOilPanel = feePanel("MaintenanceOilPanel", "Maintenance", "MaintenanceButton",
                                       &UIGameManager::MaintenanceButton, ui->MaintenanceOilPrice);
    ui->OverhaulOilPanel =
        feePanel("OverhaulOilPanel", "Overhaul", "OverhaulButton", &UIGameManager::OverhaulButton, ui->OverhaulOilPrice);

    auto* leaving = gw::Ui::CreateElement("transitionInPanel", canvas);
    leaving->GetComponent<gw::RectTransform>()->Stretch();
    leaving->AddComponent<gw::Image>()->SetColor({0.05f, 0.05f, 0.07f, 1});
    leaving->SetActive(false);
    ui->transitionInPanel = leaving;
    auto* opening = gw::Ui::CreateElement("transitionOutPanel", canvas);
    opening->GetComponent<gw::RectTransform>()->Stretch();
    opening->AddComponent<gw::Image>()->SetColor({0.05f, 0.05f, 0.07f, 1});
    gw::AnimatorController transition;
    transition.AddState("Hidden", 0).AddState("transOut", 0.8);
    opening->AddComponent<gw::Animator>()->SetController(std::move(transition));
    opening->SetActive(false);
    ui->transitionOutPanel = opening->GetComponent<gw::Animator>();
}

}  // namespace

void FieldScene::Build(const std::string& sceneName) {
    const std::string code = sceneName.substr(std::string(GameScenes::kFieldPrefix).size());
    const FieldLayout* layout = FieldLayout::Find(code);
    if (!layout) {
        gw::Log::Warning("No layout for field \"" + code + "\"; the first field's is used");
        layout = &FieldLayout::All().front();
    }
    Build(*layout);
}

void FieldScene::Build(const FieldLayout& layout) {
    auto* canvas = SceneKit::BuildCommon();
    BuildCamera(layout);
    auto* timers = gw::Ui::CreateElement("PumpTimers", canvas);
    timers->GetComponent<gw::RectTransform>()->Stretch();
    std::vector<gw::Ref<MachineManager>> plots;
    for (size_t i = 0; i < layout.plots.size(); ++i) plots.emplace_back(BuildPlot(static_cast<int>(i), layout, timers));
    gw::Animator* truck = layout.truck ? BuildTruck(*layout.truck) : nullptr;
    const bool sea = layout.territory == UIGameManager::Teritory::SEA;
    std::vector<gw::Ref<WorkerManager>> workers;
    for (size_t i = 0; i < layout.workers.size(); ++i)
        workers.emplace_back(gw::Blueprint::Build(FieldFigures::Worker(
                                                      static_cast<int>(i), layout.workers[i],
                                                      sea ? WorkerManager::TypeRegion::SEA : WorkerManager::TypeRegion::LAND))
                                 ->GetComponent<WorkerManager>());
    if (sea) gw::Blueprint::Build(FieldFigures::Dock(FieldLifeLayout::DockCentre(layout), FieldLifeLayout::DockSize()));
    // One build a character, whose links stay its own; their chat bubbles face the camera.
    auto* characters = gw::GameObject::Create("Characters");
    const auto people = FieldLifeLayout::Characters(layout);
    for (size_t i = 0; i < people.size(); ++i)
        gw::Blueprint::Build(FieldFigures::Character(static_cast<int>(i), people[i],
                                                     Yaw() * glm::angleAxis(glm::radians(kCamPitch), glm::vec3(1, 0, 0))),
                             characters);

    auto* coinsObject = Element("collectCoinsAnim", canvas, {0, 0}, {10, 10});
    auto* coinsRect = coinsObject->GetComponent<gw::RectTransform>();
    coinsRect->anchorMin = coinsRect->anchorMax = glm::vec2(0.0f);
    coinsRect->anchoredPosition = layout.coinTarget;
    auto* coins = coinsObject->AddComponent<CollectCoinsAnim>();
    coins->CoinPrefab = [](gw::GameObject* parent) { return Coin(parent); };

    auto* ui = gw::GameObject::Create("UIGameManager")->AddComponent<UIGameManager>();
    BuildPanels(canvas, layout, ui);

    // Last, so that every plot, worker and camera is awake when it builds the pumps.
    auto* game = gw::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->cam = gw::FindObjectOfType<CameraManager>(true);
    game->oilActive = std::move(plots);
    game->truckAnim = truck;
    game->workers = std::move(workers);
    game->collectCoinsAnim = coins;
    game->animateOilPrefabs = [](gw::GameObject* parent) { return OilBarrels(parent); };
}

}  // namespace gushwell
