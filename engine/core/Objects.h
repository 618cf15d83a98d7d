#pragma once
// Scene-wide operations on objects of the current engine: destruction,
// persistence, templates and look-ups by type over all loaded scenes
// (persistent objects included), in creation order.
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/root/Engine.h"

namespace gw {

// Takes effect at the end of the frame; with a delay, after that much scaled time.
inline void Destroy(Object* target, double delaySeconds = 0) {
    Engine::Current().world().Destroy(target, delaySeconds);
}

inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().world().DontDestroyOnLoad(object); }

// A template builds an object tree under `parent` (nullptr: a scene root) and returns its root.
using Template = std::function<GameObject*(GameObject* parent)>;

// Builds the template's tree, places it, and only then wakes its components.
GameObject* Instantiate(const Template& templ, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& templ, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);

// A copy of a live object: its tree and its components' settings (see
// ObjectCopy). With a pose, the copy's root is placed there in the world.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);

// The first component of type T whose object is active in the hierarchy.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto* c : Engine::Current().world().components())
        if (c && (includeInactive || c->gameObject()->activeInHierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto* c : Engine::Current().world().components())
        if (c && (includeInactive || c->gameObject()->activeInHierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

// Live components of type T, active or not, including those whose
// destruction is pending until the end of the frame.
template <class T>
size_t CountObjectsOfType() {
    size_t n = 0;
    for (auto* c : Engine::Current().world().components())
        if (c && dynamic_cast<T*>(c)) ++n;
    return n;
}

// The first object with this path ("Canvas/Panel/Button") in the active
// scene, then among the persistent objects.
GameObject* FindObjectByPath(std::string_view path);

}  // namespace gw
