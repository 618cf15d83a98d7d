#include "engine/blueprint/Blueprint.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/root/Engine.h"
#include "engine/ui/RectTransform.h"

namespace gw {

GameObject* Blueprint::Create(const Node& node, GameObject* parent, BuildContext& context,
                              std::vector<std::pair<const Node*, GameObject*>>& built) {
    if (node.group) {
        if (!parent) context.Problem("a group of nodes is no root: it needs a node to build its nodes under");
        for (const auto& child : node.children)
            if (parent) Create(child, parent, context, built);
        return nullptr;
    }
    GameObject* object = GameObject::Create(node.name, parent);
    context.Created(object);
    built.emplace_back(&node, object);
    if (node.rect) {
        object->SetLayer(Layers::UI);
        node.rect->ApplyTo(*object->AddComponent<RectTransform>());
    }
    if (node.layer) object->SetLayer(*node.layer);
    object->transform().SetLocalPosition(node.position);
    object->transform().SetLocalEulerAngles(node.eulerAngles);
    object->transform().SetLocalScale(node.scale);
    if (!node.active) object->SetActive(false);
    for (const auto& part : node.parts) part(*object, context);
    for (const auto& child : node.children) Create(child, object, context, built);
    return object;
}

void Blueprint::Link(BuildContext& context, const std::vector<std::pair<const Node*, GameObject*>>& built) {
    for (const auto& [node, object] : built)
        for (const auto& link : node->links) link(*object, context);
    context.RunChecks();
}

GameObject* Blueprint::Build(const Node& node, GameObject* parent) {
    auto& world = Engine::Current().world();
    world.BeginBuild();
    BuildContext context(node.name);
    std::vector<std::pair<const Node*, GameObject*>> built;
    GameObject* root = Create(node, parent, context, built);
    Link(context, built);
    world.EndBuild();
    return root;
}

std::vector<GameObject*> Blueprint::Build(const std::vector<Node>& roots) {
    auto& world = Engine::Current().world();
    world.BeginBuild();
    BuildContext context(roots.empty() ? std::string("(empty)") : roots.front().name);
    std::vector<std::pair<const Node*, GameObject*>> built;
    std::vector<GameObject*> out;
    for (const auto& node : roots) out.push_back(Create(node, nullptr, context, built));
    Link(context, built);
    world.EndBuild();
    return out;
}

GameObject* Blueprint::Instantiate(const Node& node, GameObject* parent) { return Build(node, parent); }

GameObject* Blueprint::Instantiate(const Node& node, const glm::vec3& position, const glm::quat& rotation,
                                   GameObject* parent) {
    auto& world = Engine::Current().world();
    world.BeginBuild();
    GameObject* root = Build(node, parent);
    if (root) {
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    world.EndBuild();
    return root;
}

GameObject* Blueprint::Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        Log::Error("Instantiate of an empty template");
        return nullptr;
    }
    return Build(*prefab, parent);
}

GameObject* Blueprint::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                   GameObject* parent) {
    if (!prefab) {
        Log::Error("Instantiate of an empty template");
        return nullptr;
    }
    return Instantiate(*prefab, position, rotation, parent);
}

Template Blueprint::AsTemplate(Prefab prefab) {
    return [prefab](GameObject* parent) { return Instantiate(prefab, parent); };
}

std::map<std::string, TemplateRegistry::Entry>& TemplateRegistry::Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

void TemplateRegistry::Register(const std::string& name, Factory factory, std::string scene) {
    Entries()[name] = Entry{std::move(factory), std::move(scene), nullptr};
}

Prefab TemplateRegistry::Find(const std::string& name) {
    auto it = Entries().find(name);
    if (it == Entries().end()) {
        Log::Error("No template named '" + name + "'");
        return nullptr;
    }
    auto& entry = it->second;
    if (!entry.node) entry.node = std::make_shared<const Node>(entry.factory ? entry.factory() : Node{});
    return entry.node;
}

std::vector<std::pair<std::string, std::string>> TemplateRegistry::All() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, entry] : Entries()) out.emplace_back(name, entry.scene);
    return out;
}

}  // namespace gw
