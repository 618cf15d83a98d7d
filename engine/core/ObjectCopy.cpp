#include "engine/core/ObjectCopy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/root/Engine.h"

namespace gw {

GameObject* ObjectCopy::Make(const GameObject& original, GameObject* parent, std::optional<Pose> pose) {
    if (original.IsDestroyed()) return nullptr;
    auto& world = Engine::Current().world();
    RefRemap remap;
    // Every part of the original maps to "no copy" until its copy exists.
    MapTree(original, remap);
    world.BeginBuild();
    RefRemap* outer = RefRemap::Current();
    RefRemap::Current() = &remap;
    GameObject* copy = CopyTree(original, parent, remap);
    RefRemap::Current() = outer;
    remap.Apply();
    if (pose) {
        copy->transform().SetPosition(pose->position);
        copy->transform().SetRotation(pose->rotation);
    }
    world.EndBuild();
    return copy;
}

void ObjectCopy::MapTree(const GameObject& original, RefRemap& remap) {
    remap.Map(&original, nullptr);
    for (const auto& c : original.components_) remap.Map(c.get(), nullptr);
    for (const auto& child : original.children_) MapTree(*child, remap);
}

GameObject* ObjectCopy::CopyTree(const GameObject& original, GameObject* parent, RefRemap& remap) {
    GameObject* copy = GameObject::Create(original.name_, parent);
    remap.Map(&original, copy);
    copy->layer_ = original.layer_;
    copy->transform_.SetLocalPosition(original.transform_.localPosition());
    copy->transform_.SetLocalRotation(original.transform_.localRotation());
    copy->transform_.SetLocalScale(original.transform_.localScale());
    if (!original.activeSelf_) copy->SetActive(false);
    // Snapshots: the copy may be placed inside the original.
    const auto components = original.components_;
    const auto children = original.children_;
    for (const auto& c : components) {
        if (c->IsDestroyed()) continue;
        if (!c->copier_) {
            Log::Warning("Copy of " + original.Path() + " leaves out its " + c->ClassName());
            continue;
        }
        auto component = c->copier_(*c);
        component->copier_ = c->copier_;
        remap.Map(c.get(), component.get());
        copy->Attach(std::move(component));
    }
    for (const auto& child : children)
        if (!child->IsDestroyed()) CopyTree(*child, copy, remap);
    return copy;
}

}  // namespace gw
