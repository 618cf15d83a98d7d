#pragma once
// What one blueprint build knows while it runs: the objects it created (in
// creation order) for the links that are resolved once the whole tree
// exists, and the problems it met. A problem (a controller, component or
// object that a link names and the tree does not have) is logged as an
// error and kept until taken, so that the binding test fails on it.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace gw {

class BuildContext {
public:
    explicit BuildContext(std::string what) : what_(std::move(what)) {}

    void Created(GameObject* object) { objects_.push_back(object); }
    const std::vector<GameObject*>& objects() const { return objects_; }

    // The controller of class C that a link of `from` means: on `from` or
    // above it, else the first in this build, else any live one (a
    // long-lived object such as the session, or the scene's screen
    // controller for a template built later).
    template <class C>
    C* Controller(const GameObject& from) const {
        if (auto* c = from.GetComponentInParent<C>()) return c;
        for (auto* object : objects_)
            if (auto* c = object->GetComponent<C>()) return c;
        return FindObjectOfType<C>(true);
    }

    // A built object by name, or by the end of its path ("Panel/Text").
    GameObject* Find(std::string_view nameOrPath) const;

    void Problem(const std::string& text);

    // Problems of every build since the last call, oldest first.
    static std::vector<std::string> TakeProblems();

    template <class T>
    static std::string TypeName() {
        return TypeName(typeid(T));
    }
    static std::string TypeName(const std::type_info& type);

private:
    std::string what_;
    std::vector<GameObject*> objects_;
};

}  // namespace gw
