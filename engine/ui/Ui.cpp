#include "engine/ui/Ui.h"

#include "engine/core/Layers.h"
#include "engine/root/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"

namespace gw {

const char* Ui::Describe(Result result) {
    switch (result) {
        case Result::Done: return "done";
        case Result::NoControl: return "no control";
        case Result::Inactive: return "inactive";
        case Result::NotInteractable: return "not interactable";
        case Result::OutOfRange: return "out of range";
    }
    return "unknown";
}

bool Ui::IsPointerOverUI() {
    auto* ui = UiSystem::Current();
    return ui && ui->IsPointerOverUI();
}

Graphic* Ui::RaycastTop(glm::vec2 screen) {
    auto* engine = Engine::CurrentOrNull();
    return engine ? UiRaycaster::RaycastTop(engine->world(), screen) : nullptr;
}

Ui::Result Ui::Check(const Selectable* control) {
    if (!control) return Result::NoControl;
    if (!control->isActiveAndEnabled()) return Result::Inactive;
    if (!control->IsInteractable()) return Result::NotInteractable;
    return Result::Done;
}

Ui::Result Ui::Click(Selectable* control) {
    const Result r = Check(control);
    if (r == Result::Done) control->OnPointerClick();
    return r;
}

Ui::Result Ui::Click(GameObject* object) { return Click(ControlOf<Selectable>(object)); }

Ui::Result Ui::Type(GameObject* object, std::string text) {
    auto* field = ControlOf<InputField>(object);
    const Result r = Check(field);
    if (r == Result::Done) field->EditAsPlayer(std::move(text));
    return r;
}

Ui::Result Ui::Choose(GameObject* object, int index) {
    auto* dropdown = ControlOf<Dropdown>(object);
    const Result r = Check(dropdown);
    if (r != Result::Done) return r;
    if (index < 0 || static_cast<size_t>(index) >= dropdown->options().size()) return Result::OutOfRange;
    dropdown->Hide();
    dropdown->SetValue(index);
    return r;
}

GameObject* Ui::CreateCanvas(std::string name, GameObject* parent) {
    auto* object = CreateElement(std::move(name), parent);
    object->AddComponent<Canvas>();
    return object;
}

GameObject* Ui::CreateElement(std::string name, GameObject* parent) {
    auto* object = GameObject::Create(std::move(name), parent);
    object->SetLayer(Layers::UI);
    object->AddComponent<RectTransform>();
    return object;
}

}  // namespace gw
