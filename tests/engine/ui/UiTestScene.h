#pragma once
// A small UI scene for the UI tests: an engine on the test clock with the UI
// system, a root canvas, and builders that place elements by
// their rect in canvas units (origin bottom left).
#include <string>

#include "engine/core/Objects.h"
#include "engine/host/TestDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace gw::test {

struct UiTestScene {
    TestDriver driver;
    GameObject* canvas;

    explicit UiTestScene(bool withUiSystem = true) {
        if (withUiSystem) UiSystem::Install(driver.engine());
        canvas = Ui::CreateCanvas("Canvas");
    }

    // An element anchored at the bottom left of its parent, covering x,y,w,h there.
    static GameObject* Element(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        auto* go = Ui::CreateElement(name, parent);
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return go;
    }
    template <class T = Image>
    static T* Graphic(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        return Element(name, parent, x, y, w, h)->AddComponent<T>();
    }

    InputSystem& input() { return *driver.engine().input(); }
    void MouseClick(glm::vec2 at) {
        input().InjectMouseMove(at);
        input().InjectMouseButton(0, true);
        input().InjectMouseButton(0, false);
        driver.Frames(2);
    }
    static std::string NameOf(const gw::Graphic* g) { return g ? g->gameObject()->name() : "(none)"; }
};

}  // namespace gw::test
