#pragma once
// A scene the window tests draw, on the default 1080 x 1920 screen (canvas
// units are screen pixels there): a main camera with two world shapes, and
// over them panels whose colours and rects are known, so that a test can
// look for them in the drawn frame.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/ShapeRenderer.h"
#include "engine/world/WorldSystem.h"
#include "engine/window/OffscreenFrame.h"
#include "tests/engine/ui/UiTestScene.h"

namespace gw::test {

inline const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1},
    kBlack{0, 0, 0, 1}, kYellow{1, 1, 0, 1};

struct WindowTestScene : UiTestScene {
    Image* panel = nullptr;    // green, 100..500 x 1400..1700
    Text* title = nullptr;     // yellow, inside the panel
    Button* button = nullptr;  // blue, 600..1000 x 1400..1600
    Image* bar = nullptr;      // red, 100..900 x 1200..1300, filled to 0.25
    Image* faded = nullptr;    // white at half alpha through a group, 600..1000 x 1000..1150
    Image* hidden = nullptr;   // an inactive panel over everything
    // A black view at 100..500 x 300..700 over content of three rows 190 high
    // and 200 apart: the first two at 500..690 and 300..490, the third (red) below the view.
    ScrollRect* scroll = nullptr;
    InputField* field = nullptr;   // 600..1000 x 300..400
    ShapeRenderer* box = nullptr;     // a red box at the world origin (the screen centre)
    ShapeRenderer* sphere = nullptr;  // a blue sphere to its right

    WindowTestScene() {
        WorldSystem::Install(driver.engine());
        auto* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetMain(true);
        // 192 pixels a world unit: the box covers 444..636 x 864..1056.
        box = GameObject::Create("Box")->AddComponent<ShapeRenderer>()->SetColor(kRed);
        sphere = GameObject::Create("Sphere")->AddComponent<ShapeRenderer>();
        sphere->SetShape(ShapeRenderer::Shape::Sphere)->SetColor(kBlue);
        sphere->transform().SetPosition({2, 0, 0});

        // The canvas sits above the world, so the panels are later children of the scene.
        panel = Graphic("Panel", canvas, 100, 1400, 400, 300);
        panel->SetColor(kGreen);
        title = Graphic<Text>("Title", panel->gameObject(), 0, 0, 400, 300);
        title->SetText("Gushwell");
        title->SetColor(kYellow);
        title->fontSize = 60;
        title->alignment = Text::Anchor::MiddleCenter;

        auto* b = Graphic("Button", canvas, 600, 1400, 400, 200);
        b->SetColor(kBlue);
        button = b->gameObject()->AddComponent<Button>();

        bar = Graphic("Bar", canvas, 100, 1200, 800, 100);
        bar->SetColor(kRed);
        bar->SetFillAmount(0.25f);

        auto* group = Element("Group", canvas, 0, 0, 1080, 1920);
        group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        faded = Graphic("Faded", group, 600, 1000, 400, 150);
        faded->SetColor(kWhite);

        auto* view = Graphic("View", canvas, 100, 300, 400, 400);
        view->SetColor(kBlack);
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        auto* content = Element("Content", view->gameObject(), 0, 0, 400, 600);
        scroll->content = content->GetComponent<RectTransform>();
        content->GetComponent<RectTransform>()->anchoredPosition = {0, -200};
        for (int i = 0; i < 3; ++i)
            Graphic("Row" + std::to_string(i), content, 0, 400.0f - 200.0f * i, 400, 190)->SetColor(i == 2 ? kRed : kWhite);
        // A label on the hidden third row: clipped with it.
        auto* rowLabel = Graphic<Text>("Label", content->GetChild(2), 0, 0, 400, 190);
        rowLabel->SetText("Row three");
        rowLabel->SetColor(kYellow);
        rowLabel->fontSize = 60;

        auto* f = Graphic("Field", canvas, 600, 300, 400, 100);
        f->SetColor(kWhite);
        field = f->gameObject()->AddComponent<InputField>();
        auto* label = Graphic<Text>("Label", f->gameObject(), 10, 0, 380, 100);
        label->SetColor(kBlack);
        label->alignment = Text::Anchor::MiddleLeft;
        field->textComponent = label;

        hidden = Graphic("Hidden", canvas, 0, 0, 1080, 1920);
        hidden->SetColor(kRed);
        hidden->gameObject()->SetActive(false);
        driver.Frames(1);
    }

    // Rows from the top, as pictures count them.
    static int Row(float screenY) { return 1920 - static_cast<int>(screenY); }
};

// The colour of a drawn pixel, as 0..1 floats.
inline glm::vec4 At(const OffscreenFrame& frame, float x, float screenY) {
    const auto p = frame.PixelAt(static_cast<int>(x), WindowTestScene::Row(screenY));
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

inline bool Near(const glm::vec4& a, const glm::vec4& b, float eps = 0.03f) {
    return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(eps)));
}

}  // namespace gw::test
