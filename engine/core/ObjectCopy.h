#pragma once
// The copy of a live object: its tree (names, layers, active flags, local
// transforms) and its components' settings, in one build batch so that the
// copy's components wake only once the whole copy exists. Components whose
// class is not copyable (Component::kCopyable) are left out; handles inside
// the copy that pointed into the original point at the copy's counterparts.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gw {

class Component;
class GameObject;
class RefRemap;

class ObjectCopy {
public:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    // The copy's root under `parent` (nullptr: a root of the active scene),
    // placed at `pose` in the world before its components wake.
    static GameObject* Make(const GameObject& original, GameObject* parent, std::optional<Pose> pose = {});

private:
    static GameObject* CopyTree(const GameObject& original, GameObject* parent, RefRemap& remap);
    static void MapTree(const GameObject& original, RefRemap& remap);
};

}  // namespace gw
