#include "engine/window/WindowInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/root/Engine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace gw {
namespace {

// Drops the last UTF-8 character.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

InputField* WindowInput::Editing() {
    auto* ui = UiSystem::Current();
    InputField* field = ui ? ui->focused() : nullptr;
    if (field && !field->isActiveAndEnabled()) field = nullptr;
    if (field) editing_.Reset(field);
    return field;
}

void WindowInput::BeforeFrame() {
    auto* was = editing_.Get();
    auto* ui = UiSystem::Current();
    auto* now = ui ? ui->focused() : nullptr;
    if (was && was != now) {
        editing_.Reset();
        was->EndEditAsPlayer();
    }
}

void WindowInput::Type(const std::string& text) {
    InputField* field = Editing();
    if (!field || text.empty()) return;
    field->TypeAsPlayer(field->text() + text);
}

void WindowInput::Backspace() {
    InputField* field = Editing();
    if (!field || field->text().empty()) return;
    std::string text = field->text();
    PopCharacter(text);
    field->TypeAsPlayer(std::move(text));
}

bool WindowInput::ChooseOption(glm::vec2 screen) {
    auto* engine = Engine::CurrentOrNull();
    if (!engine) return false;
    for (const auto& item : CollectUiDrawList(engine->world())) {
        auto* d = item.graphic->gameObject()->GetComponent<Dropdown>();
        if (!d || !d->expanded() || !d->isActiveAndEnabled()) continue;
        const Rect control = item.screen();
        for (int i = 0; i < static_cast<int>(d->options().size()); ++i) {
            if (!FrameRenderer::OptionRow(control, i).Contains(screen)) continue;
            GameObject* object = d->gameObject();
            Ui::Choose(object, i);
            if (auto* still = object->GetComponent<Dropdown>()) still->Hide();
            return true;
        }
    }
    return false;
}

void WindowInput::Handle(const SDL_Event& e, Engine& engine, const FrameRenderer::Mapping& map) {
    InputSystem* input = engine.input();
    if (!input) return;
    auto at = [&](int x, int y) { return map.ToScreen({static_cast<float>(x), static_cast<float>(y)}); };
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p = at(e.motion.x, e.motion.y);
            input->InjectMouseMove(p);
            if (leftDown_) input->InjectTouch(0, TouchPhase::Moved, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p = at(e.button.x, e.button.y);
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE                                   ? 2
                                                                                                         : -1;
            if (button < 0) break;
            if (button == 0 && down && ChooseOption(p)) break;  // the list's own press, not the game's
            input->InjectMouseMove(p);
            if (button == 0) {
                if (down == leftDown_) break;
                leftDown_ = down;
                input->InjectTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, p);
            }
            input->InjectMouseButton(button, down);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float dy = e.wheel.preciseY;
            input->InjectScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -dy : dy);
            break;
        }
        case SDL_TEXTINPUT: Type(e.text.text); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE) input->InjectKey(KeyCode::Escape, down);
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                input->InjectKey(KeyCode::Return, down);
                if (down) {
                    if (InputField* field = Editing()) {
                        editing_.Reset();
                        field->EndEditAsPlayer();
                    }
                }
            }
            if (key == SDLK_BACKSPACE) {
                input->InjectKey(KeyCode::Backspace, down);
                if (down) Backspace();
            }
            if (down && key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                char* text = SDL_GetClipboardText();
                std::string clean;
                // One line: a pasted new line would not be typable either.
                for (const char* c = text; c && *c; ++c)
                    if (*c != '\n' && *c != '\r') clean.push_back(*c);
                SDL_free(text);
                Type(clean);
            }
            break;
        }
        default: break;
    }
}

}  // namespace gw
