#include "game/fieldlife/FieldFigures.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/world/Animator.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/NavMeshAgent.h"
#include "engine/world/ShapeRenderer.h"
#include "game/fieldlife/ChatBubblePictures.h"
#include "game/fieldlife/FigureAnimations.h"

namespace gushwell {
namespace {

using Shape = gw::ShapeRenderer::Shape;

constexpr float kWorkerSpeed = 3.5f, kBoatSpeed = 3.0f, kCharacterSpeed = 1.5f;
// How long the bubble grows in, and how long it stays before it shrinks away.
constexpr double kBubbleIn = 0.3, kBubbleStay = 4.0, kBubbleOut = 0.25;
// Bubbles draw over the field's other shapes.
constexpr int kBubbleOrder = 10;

gw::GameObject* Part(const std::string& name, gw::GameObject* parent, glm::vec3 local) {
    auto* object = gw::GameObject::Create(name, parent);
    object->transform().SetLocalPosition(local);
    return object;
}

void Look(gw::GameObject* object, Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 center = {}) {
    object->AddComponent<gw::ShapeRenderer>()->SetShape(shape)->SetSize(size)->SetColor(color)->SetCenter(center);
}

// Shirts and hats of the people on a field.
constexpr glm::vec4 kVest{0.98f, 0.55f, 0.10f, 1}, kHat{0.98f, 0.86f, 0.15f, 1}, kSkin{0.93f, 0.76f, 0.60f, 1};
constexpr glm::vec4 kShirts[] = {{0.20f, 0.45f, 0.85f, 1}, {0.80f, 0.25f, 0.35f, 1}, {0.30f, 0.65f, 0.40f, 1},
                                 {0.55f, 0.35f, 0.70f, 1}};

gw::Animator* Animate(gw::GameObject* object) {
    auto* anim = object->AddComponent<gw::Animator>();
    anim->SetController(FigureAnimations::Controller());
    return anim;
}

}  // namespace

WorkerManager* FieldFigures::Worker(int index, glm::vec3 at, WorkerManager::TypeRegion type) {
    const bool sea = type == WorkerManager::TypeRegion::SEA;
    auto* object = Part("Worker" + std::to_string(index), nullptr, at);
    object->AddComponent<gw::NavMeshAgent>()->SetSpeed(sea ? kBoatSpeed : kWorkerSpeed);
    Animate(object);
    auto* worker = object->AddComponent<WorkerManager>();
    worker->type = type;
    auto* model = Part("model", object, {});
    if (sea) {
        Look(Part("Hull", model, {}), Shape::Box, {1.3f, 0.6f, 2.6f}, {0.95f, 0.95f, 0.95f, 1}, {0, 0.3f, 0});
        Look(Part("Cabin", model, {0, 0.6f, -0.4f}), Shape::Box, {0.9f, 0.7f, 1.0f}, {0.20f, 0.40f, 0.75f, 1},
             {0, 0.35f, 0});
    } else {
        Look(Part("Body", model, {}), Shape::Capsule, {0.6f, 1.5f, 0.6f}, kVest, {0, 0.75f, 0});
        Look(Part("Hat", model, {0, 1.65f, 0}), Shape::Sphere, {0.5f, 0.5f, 0.5f}, kHat);
    }
    worker->model = model;
    return worker;
}

NPCInteract* FieldFigures::Character(int index, const CharacterLayout& layout, gw::GameObject* group,
                                     const glm::quat& bubbleFacing) {
    const std::string n = std::to_string(index);
    auto* targets = Part("posWalkTarget" + n, group, {});
    std::vector<gw::Ref<gw::GameObject>> points;
    for (size_t i = 0; i < layout.targets.size(); ++i) {
        auto* point = Part("Point" + std::to_string(i), targets, layout.targets[i].position);
        point->transform().SetEulerAngles({0, layout.targets[i].yaw, 0});
        points.emplace_back(point);
    }

    auto* object = Part("Character" + n, group, layout.start);
    object->AddComponent<gw::NavMeshAgent>()->SetSpeed(kCharacterSpeed);
    Animate(object);
    auto* box = object->AddComponent<gw::BoxCollider>();
    box->SetSize({0.9f, 2.0f, 0.9f});
    box->SetCenter({0, 1.0f, 0});
    auto* worker = object->AddComponent<WorkerManager>();
    auto* model = Part("model", object, {});
    Look(Part("Body", model, {}), Shape::Capsule, {0.55f, 1.4f, 0.55f}, kShirts[index % 4], {0, 0.7f, 0});
    Look(Part("Head", model, {0, 1.6f, 0}), Shape::Sphere, {0.45f, 0.45f, 0.45f}, kSkin);
    worker->model = model;

    auto* bubble = Part("bubleChatInteract", object, {0, 3.0f, 0});
    bubble->transform().SetRotation(bubbleFacing);
    auto* picture = bubble->AddComponent<gw::ShapeRenderer>();
    picture->SetShape(Shape::Quad)->SetSize({2.4f, 1.8f, 0})->SetSortingOrder(kBubbleOrder);
    auto* tweens = bubble->AddComponent<gw::TweenComponent>();
    tweens->Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1), .from = glm::vec3(0),
                 .duration = kBubbleIn, .ease = gw::Ease::OutBack});
    // The bubble has its say and goes; a new tap brings it back.
    tweens->Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(0), .duration = kBubbleOut,
                 .delay = kBubbleIn + kBubbleStay, .ease = gw::Ease::InQuad, .hideOnComplete = true});
    bubble->SetActive(false);

    auto* npc = object->AddComponent<NPCInteract>();
    npc->bubleChats = ChatBubblePictures::All();
    npc->bubleChatInteract = picture;
    npc->animInteract = tweens;
    npc->posWalkTarget = std::move(points);
    return npc;
}

gw::GameObject* FieldFigures::Dock(glm::vec3 centre, glm::vec3 size) {
    auto* dock = Part("Dock", nullptr, centre);
    Look(dock, Shape::Box, size, {0.62f, 0.47f, 0.30f, 1}, {0, size.y / 2 - 0.2f, 0});
    return dock;
}

std::vector<NPCInteract*> FieldFigures::Characters(const std::vector<CharacterLayout>& layouts,
                                                   const glm::quat& bubbleFacing) {
    auto* group = gw::GameObject::Create("Characters");
    std::vector<NPCInteract*> out;
    for (size_t i = 0; i < layouts.size(); ++i)
        out.push_back(Character(static_cast<int>(i), layouts[i], group, bubbleFacing));
    return out;
}

}  // namespace gushwell
