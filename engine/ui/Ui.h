#pragma once
// The UI as the rest of the client sees it: "is the pointer over the UI",
// the ray cast, the player's actions on a control (what the automation
// commands and tests use, the same path a pointer click takes), and
// builders for UI objects.
//
// The player's actions find the control on the object itself or, for a UI
// element (a label inside a button), on the nearest object above it. They
// act only on a control that is active, enabled and interactable, as a
// player could; they do not test whether something covers it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace gw {

class Graphic;
class Selectable;

class Ui {
public:
    enum class Result { Done, NoControl, Inactive, NotInteractable, OutOfRange };
    static const char* Describe(Result result);

    // False without a UI system (no event system: nothing counts as UI).
    static bool IsPointerOverUI();
    // The topmost ray-cast target under a screen point, or nullptr.
    static Graphic* RaycastTop(glm::vec2 screen);

    // A click: a button runs its listeners, a toggle flips and tells them,
    // an input field takes the focus, a drop-down opens or closes.
    static Result Click(GameObject* object);
    static Result Click(Selectable* control);
    // Replaces an input field's text as typed: value-changed (when the text
    // changed), then end-edit.
    static Result Type(GameObject* object, std::string text);
    // Picks a drop-down option; a different value tells the listeners.
    static Result Choose(GameObject* object, int index);

    // The control a player's action on `object` reaches.
    template <class T>
    static T* ControlOf(const GameObject* object) {
        if (!object) return nullptr;
        if (auto* own = object->GetComponent<T>()) return own;
        if (!object->GetComponent<RectTransform>() || !object->parent()) return nullptr;
        return object->parent()->GetComponentInParent<T>();
    }

    // A root canvas on the "UI" layer.
    static GameObject* CreateCanvas(std::string name, GameObject* parent = nullptr);
    // An object with a RectTransform on the "UI" layer.
    static GameObject* CreateElement(std::string name, GameObject* parent);

private:
    static Result Check(const Selectable* control);
};

}  // namespace gw
