#include "game/fieldlife/FieldFigures.h"

#include <vector>

#include "engine/blueprint/Blueprint.h"
#include "engine/tween/TweenComponent.h"
#include "engine/world/Animator.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/NavMeshAgent.h"
#include "engine/world/ShapeRenderer.h"
#include "game/fieldlife/ChatBubblePictures.h"
#include "game/fieldlife/FigureAnimations.h"
#include "game/fieldlife/FigureMotion.h"
#include "game/fieldlife/NPCInteract.h"
#include "game/style/Palette.h"
#include "game/style/Widgets.h"

namespace gushwell {
namespace {

using gw::Node;
using Shape = gw::ShapeRenderer::Shape;

constexpr float kWorkerSpeed = 3.5f, kBoatSpeed = 3.0f, kCharacterSpeed = 1.5f;
// How long the bubble grows in, and how long it stays before it shrinks away.
constexpr double kBubbleIn = 0.3, kBubbleStay = 4.0, kBubbleOut = 0.25;
// Bubbles draw over the field's other shapes, the dock under them.
constexpr int kBubbleOrder = 10, kDeckOrder = -1;

// A shape at a place: the figures are drawn as the game's solids.
Node Shaped(std::string name, glm::vec3 at, Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 center = {}) {
    return widget::Solid(std::move(name), shape, size, color, center).At(at);
}

// What walks: an agent of a speed and the figures' animation.
Node Figure(std::string name, glm::vec3 at, float speed) {
    return Node::Named(std::move(name))
        .At(at)
        .With<gw::NavMeshAgent>([speed](gw::NavMeshAgent& a) { a.SetSpeed(speed); })
        .With<gw::Animator>([](gw::Animator& a) { a.SetController(FigureAnimations::Controller()); });
}

Node Bubble(const glm::quat& facing) {
    return Node::Named("bubleChatInteract")
        .At({0, 3.0f, 0})
        .Rotated(glm::degrees(glm::eulerAngles(facing)))  // its parent is upright: local is world
        .With<gw::ShapeRenderer>([](gw::ShapeRenderer& r) {
            r.SetShape(Shape::Quad)->SetSize({2.4f, 1.8f, 0})->SetSortingOrder(kBubbleOrder);
        })
        .Into(&NPCInteract::bubleChatInteract)
        .With<gw::TweenComponent>([](gw::TweenComponent& t) {
            t.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(1), .from = glm::vec3(0),
                   .duration = kBubbleIn, .ease = gw::Ease::OutBack});
            // It has its say and goes; the next tap brings it back.
            t.Add({.id = "in", .property = gw::TweenProperty::Scale, .to = glm::vec3(0), .duration = kBubbleOut,
                   .delay = kBubbleIn + kBubbleStay, .ease = gw::Ease::InQuad, .hideOnComplete = true});
        })
        .Into(&NPCInteract::animInteract)
        .Hidden();
}

}  // namespace

Node FieldFigures::Worker(int index, glm::vec3 at, WorkerManager::TypeRegion type) {
    const bool sea = type == WorkerManager::TypeRegion::SEA;
    Node model = Node::Named("model").With<FigureMotion>().Into(&WorkerManager::model);
    if (sea)
        model.Children({Shaped("Hull", {}, Shape::Box, {1.3f, 0.6f, 2.6f}, Palette::Hull, {0, 0.3f, 0}),
                        Shaped("Cabin", {0, 0.6f, -0.4f}, Shape::Box, {0.9f, 0.7f, 1.0f}, Palette::Cabin, {0, 0.35f, 0})});
    else
        model.Children({Shaped("Body", {}, Shape::Capsule, {0.6f, 1.5f, 0.6f}, Palette::Vest, {0, 0.75f, 0}),
                        Shaped("Hat", {0, 1.65f, 0}, Shape::Sphere, glm::vec3(0.5f), Palette::Hat)});
    return Figure("Worker" + std::to_string(index), at, sea ? kBoatSpeed : kWorkerSpeed)
        .With<WorkerManager>([type](WorkerManager& w) { w.type = type; })
        .Child(std::move(model));
}

Node FieldFigures::Character(int index, const CharacterLayout& layout, const glm::quat& bubbleFacing) {
    const std::string name = "Character" + std::to_string(index);
    Node targets = Node::Named("posWalkTarget");
    Node person = Figure("Person", layout.start, kCharacterSpeed)
                      .With<gw::BoxCollider>([](gw::BoxCollider& b) {
                          b.SetSize({0.9f, 2.0f, 0.9f});
                          b.SetCenter({0, 1.0f, 0});
                      })
                      .With<WorkerManager>()
                      .With<NPCInteract>([](NPCInteract& n) { n.bubleChats = ChatBubblePictures::All(); });
    for (size_t i = 0; i < layout.targets.size(); ++i) {
        const std::string point = "Point" + std::to_string(i);
        targets.Child(Node::Named(point).At(layout.targets[i].position).Rotated({0, layout.targets[i].yaw, 0}));
        // By its path: the targets stand apart from the character, who walks.
        person.Bind(&NPCInteract::posWalkTarget, name + "/posWalkTarget/" + point);
    }
    const glm::vec4 shirt = Palette::Shirts[static_cast<size_t>(index) % std::size(Palette::Shirts)];
    person.Children({
        Node::Named("model")
            .With<FigureMotion>()
            .Into(&WorkerManager::model)
            .Children({Shaped("Body", {}, Shape::Capsule, {0.55f, 1.4f, 0.55f}, shirt, {0, 0.7f, 0}),
                       Shaped("Head", {0, 1.6f, 0}, Shape::Sphere, glm::vec3(0.45f), Palette::Skin)}),
        Bubble(bubbleFacing),
    });
    return Node::Named(name, {std::move(targets), std::move(person)});
}

Node FieldFigures::Dock(glm::vec3 centre, glm::vec3 size) {
    // Under whatever stands on it, however near its middle is to the camera.
    return Shaped("Dock", centre, Shape::Box, size, Palette::Deck, {0, size.y / 2 - 0.2f, 0})
        .Set<gw::ShapeRenderer>([](gw::ShapeRenderer& r) { r.SetSortingOrder(kDeckOrder); });
}

void FieldFigures::RegisterTemplates() {
    // Hosted by the first land field and the first sea field.
    gw::TemplateRegistry::Register(
        "Worker", [] { return Worker(0, {0, 0, 0}, WorkerManager::TypeRegion::LAND); }, "Mining 1");
    gw::TemplateRegistry::Register(
        "Boat", [] { return Worker(0, {0, 0, 0}, WorkerManager::TypeRegion::SEA); }, "Mining 4");
    gw::TemplateRegistry::Register(
        "Character",
        [] {
            CharacterLayout layout{{0, 0, 0}, {{{2, 0, 0}, 90}, {{-2, 0, 0}, -90}}};
            return Character(0, layout, glm::quat(1, 0, 0, 0));
        },
        "Mining 1");
}

}  // namespace gushwell
