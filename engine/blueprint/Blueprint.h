#pragma once
// Building blueprints (Node trees) into live objects, and templates.
//
// A scene's builder builds its root nodes in one call, so that links resolve
// across them (a button in the canvas bound to a controller on another root):
//
//   scenes.Register("MapMenu", [](const std::string&) { Blueprint::Build(MapMenuScene()); });
//
// A template is a blueprint too: a function returning its Node, registered
// by name with the scene it is used in (the binding test builds it there).
// A controller instantiates it in one call:
//
//   gw::Prefab row = TemplateRegistry::Find("MachineRow");    // a controller's field
//   Blueprint::Instantiate(row, {0, 0, 0}, glm::quat(1, 0, 0, 0), list);
//
// Copying a live object (a tutorial's highlight copy) is gw::Instantiate of
// the GameObject (engine/core/Objects.h).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/blueprint/Node.h"
#include "engine/core/Objects.h"

namespace gw {

// A template as a controller holds it; empty when there is none.
using Prefab = std::shared_ptr<const Node>;

class Blueprint {
public:
    // Builds the tree under `parent` (nullptr: a root of the active scene) in
    // one build batch: all objects, then the links, then Awake/OnEnable.
    static GameObject* Build(const Node& node, GameObject* parent = nullptr);
    // Several roots in one batch (a scene).
    static std::vector<GameObject*> Build(const std::vector<Node>& roots);
    // A template placed at a world pose before its components wake.
    static GameObject* Instantiate(const Node& node, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Node& node, const glm::vec3& position, const glm::quat& rotation,
                                   GameObject* parent = nullptr);
    // An empty template builds nothing (logged) and gives nullptr.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                                   GameObject* parent = nullptr);
    // The template as a gw::Template (engine/core/Objects.h), for a field of that type.
    static Template AsTemplate(Prefab prefab);

private:
    static GameObject* Create(const Node& node, GameObject* parent, BuildContext& context,
                              std::vector<std::pair<const Node*, GameObject*>>& built);
    static void Link(BuildContext& context, const std::vector<std::pair<const Node*, GameObject*>>& built);
};

// Templates by name, with the scene each is used in.
class TemplateRegistry {
public:
    using Factory = std::function<Node()>;
    struct Entry {
        Factory factory;
        std::string scene;
        Prefab node;  // made on first use
    };

    static void Register(const std::string& name, Factory factory, std::string scene);
    // The template, or empty (logged) when no template has that name.
    static Prefab Find(const std::string& name);
    // Every registered name with its scene, for the binding test.
    static std::vector<std::pair<std::string, std::string>> All();

private:
    static std::map<std::string, Entry>& Entries();
};

}  // namespace gw
