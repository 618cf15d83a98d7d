#include "engine/host/TreeDump.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/root/Engine.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace gw {
namespace {

std::string Coordinate(float value) {
    // Negative zero prints as "0.00"; a value that is no number as it is named.
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    if (text == "-0.00") text = "0.00";
    return text;
}

void DumpObject(const GameObject& object, int depth, std::string& out) {
    if (object.IsDestroyed()) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += EscapeControlCharacters(object.name());
    out += object.activeSelf() ? " (active)" : " (inactive)";
    if (!object.GetComponent<RectTransform>()) {
        const glm::vec3 p = object.transform().position();
        out += " at " + Coordinate(p.x) + " " + Coordinate(p.y) + " " + Coordinate(p.z);
    } else if (const auto* control = object.GetComponent<Selectable>()) {
        out += control->IsInteractable() ? " interactable" : " not-interactable";
    }
    for (const auto& c : object.components()) {
        if (auto text = c->DumpText()) {
            out += " \"" + EscapeControlCharacters(*text) + "\"";
            break;
        }
    }
    out += '\n';
    for (const auto& child : object.children()) DumpObject(*child, depth + 1, out);
}

}  // namespace

std::string DumpTree(Engine& engine) {
    std::string out = "scene " + EscapeControlCharacters(engine.scenes().activeSceneName()) + "\n";
    for (const auto& root : engine.world().sceneRoots()) DumpObject(*root, 1, out);
    out += "persistent\n";
    for (const auto& root : engine.world().persistentRoots()) DumpObject(*root, 1, out);
    return out;
}

}  // namespace gw
