#pragma once
// What one blueprint build knows while it runs: the objects it created (in
// creation order) for the links that are resolved once the whole tree
// exists, and the problems it met. A problem (a controller, component or
// object that a link names and the tree does not have) is logged as an
// error and kept until taken, so that the binding test fails on it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace gw {

class BuildContext {
public:
    explicit BuildContext(std::string what) : what_(std::move(what)) {}

    void Created(GameObject* object) {
        objects_.push_back(object);
        byClass_.clear();
        paths_.clear();
    }
    const std::vector<GameObject*>& objects() const { return objects_; }

    // The controller of class C that a link of `from` means: on `from` or
    // above it, else the only one in this build, else any live one (a
    // long-lived object such as the session, or the scene's screen
    // controller for a template built later). Several in this build and
    // none above `from` is a problem: the link cannot tell which it means.
    template <class C>
    C* Controller(const GameObject& from, const char* what) {
        if (auto* c = from.GetComponentInParent<C>()) return c;
        // Links resolve once the whole tree exists: count each class once per build.
        auto [it, added] = byClass_.try_emplace(std::type_index(typeid(C)));
        if (added)
            for (auto* object : objects_)
                if (auto* c = object->GetComponent<C>(); c && ++it->second.count == 1) it->second.first = c;
        const size_t count = it->second.count;
        C* found = static_cast<C*>(it->second.first);
        if (count > 1) {
            Problem(std::to_string(count) + " of " + TypeName<C>() + " in this build for the " + what + " of " +
                    from.Path() + ": place the link under its controller");
            return nullptr;
        }
        if (!found) found = FindObjectOfType<C>(true);
        if (!found) Problem("no " + TypeName<C>() + " for the " + what + " of " + from.Path());
        return found;
    }

    // The built object of this name, or of this end of its path
    // ("Panel/Text"); nullptr, and a problem naming `forWhat`, when none or
    // several match.
    GameObject* Find(std::string_view nameOrPath, const std::string& forWhat);

    void Problem(const std::string& text);

    // A check that needs every link of the build resolved first (a field that
    // some node must have bound); run by RunChecks.
    void CheckAfterLinks(std::function<void(BuildContext&)> check) { checks_.push_back(std::move(check)); }
    void RunChecks();

    // Problems of every build since the last call, oldest first.
    static std::vector<std::string> TakeProblems();

    template <class T>
    static std::string TypeName() {
        return TypeName(typeid(T));
    }
    static std::string TypeName(const std::type_info& type);

private:
    struct ClassCount {
        void* first = nullptr;  // a C*
        size_t count = 0;
    };
    std::string what_;
    std::vector<GameObject*> objects_;
    std::unordered_map<std::type_index, ClassCount> byClass_;
    std::vector<std::string> paths_;  // of objects_, made on the first Find
    // Indexes into objects_ (in build order) by the last name of their path, made with paths_.
    std::unordered_map<std::string, std::vector<size_t>> byLastName_;
    std::vector<std::function<void(BuildContext&)>> checks_;
};

}  // namespace gw
