#include "engine/core/Objects.h"

#include "engine/core/ObjectCopy.h"

namespace gw {

GameObject* Instantiate(const Template& templ, GameObject* parent) {
    auto& world = Engine::Current().world();
    world.BeginBuild();
    GameObject* root = templ ? templ(parent) : nullptr;
    world.EndBuild();
    return root;
}

GameObject* Instantiate(const Template& templ, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    auto& world = Engine::Current().world();
    world.BeginBuild();
    GameObject* root = templ ? templ(parent) : nullptr;
    if (root) {
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    world.EndBuild();
    return root;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) { return ObjectCopy::Make(original, parent); }

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return ObjectCopy::Make(original, parent, ObjectCopy::Pose{position, rotation});
}

GameObject* FindObjectByPath(std::string_view path) {
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const auto head = path.substr(0, slash);
    const auto rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto& world = Engine::Current().world();
    for (const auto* roots : {&world.sceneRoots(), &world.persistentRoots()}) {
        for (const auto& root : *roots) {
            if (root->name() != head || root->IsDestroyed()) continue;
            if (rest.empty()) return root.get();
            if (auto* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

}  // namespace gw
