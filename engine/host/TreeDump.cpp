#include "engine/host/TreeDump.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/scene/SceneRegistry.h"

namespace gw {
namespace {

void DumpObject(const GameObject& object, int depth, std::string& out) {
    if (object.IsDestroyed()) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += object.name();
    out += object.activeSelf() ? " (active)" : " (inactive)";
    for (const auto& c : object.components()) {
        if (auto text = c->DumpText()) {
            out += " \"" + *text + "\"";
            break;
        }
    }
    out += '\n';
    for (const auto& child : object.children()) DumpObject(*child, depth + 1, out);
}

}  // namespace

std::string DumpTree(Engine& engine) {
    std::string out = "scene " + engine.scenes().activeSceneName() + "\n";
    for (const auto& root : engine.world().sceneRoots()) DumpObject(*root, 1, out);
    out += "persistent\n";
    for (const auto& root : engine.world().persistentRoots()) DumpObject(*root, 1, out);
    return out;
}

}  // namespace gw
