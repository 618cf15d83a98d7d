#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/root/Engine.h"

namespace gw {
namespace {

// Objects of the subtree that are active in the hierarchy, parents first.
void CollectActive(GameObject* node, std::vector<GameObject*>& out) {
    if (!node->activeInHierarchy()) return;
    out.push_back(node);
    for (const auto& child : node->children()) CollectActive(child.get(), out);
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::shared_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        raw->layer_ = parent->layer_;
        parent->children_.push_back(std::move(object));
    } else {
        Engine::Current().world().AddRoot(std::move(object));
    }
    return raw;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().world().OnComponentAdded(raw);
}

void GameObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    std::vector<GameObject*> before;
    CollectActive(this, before);
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    auto& world = Engine::Current().world();
    if (active) {
        std::vector<GameObject*> after;
        CollectActive(this, after);
        for (auto* node : after)
            if (std::find(before.begin(), before.end(), node) == before.end() && node->activeInHierarchy_)
                world.OnActivated(node);
    } else {
        for (auto* node : before)
            if (!node->activeInHierarchy_) world.OnDeactivated(node);
    }
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this || IsDestroyed()) return;
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    std::vector<GameObject*> before;
    CollectActive(this, before);
    auto& world = Engine::Current().world();
    std::shared_ptr<GameObject> keep;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        keep = *it;
        siblings.erase(it);
    } else {
        keep = world.TakeRoot(this);
        persistentRoot_ = false;
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(keep));
    else
        world.AddRoot(std::move(keep));
    RefreshActiveInHierarchy();
    std::vector<GameObject*> after;
    CollectActive(this, after);
    for (auto* node : before)
        if (!node->activeInHierarchy_) world.OnDeactivated(node);
    for (auto* node : after)
        if (std::find(before.begin(), before.end(), node) == before.end()) world.OnActivated(node);
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const auto head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name_ == head && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (auto* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

bool GameObject::IsPersistent() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->persistentRoot_;
}

}  // namespace gw
