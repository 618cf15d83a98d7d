// The window redraws only where a frame differs from the last one. Whatever
// changes, in whatever order, what it then holds must equal the frame drawn
// whole: random sequences of changes (seeded, so that a failure repeats) to
// the window test scene with pictures, more shapes and a drop-down added,
// each frame drawn both ways and compared pixel for pixel. GW_SHOT_DIR keeps
// the last frames and a picture of the rects last redrawn.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/media/Picture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/window/WindowTestScene.h"

using namespace gw;
using namespace gw::test;

namespace {

// A picture with hard edges and some see-through pixels, so that any pixel
// sampled differently when scaled shows.
std::shared_ptr<const Sprite> Checkers(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / 3) + (y / 2)) % 2 == 0;
            rgba.insert(rgba.end(), {static_cast<uint8_t>(dark ? 40 : 230), static_cast<uint8_t>(x * 255 / w),
                                     static_cast<uint8_t>(y * 255 / h), static_cast<uint8_t>(x % 7 == 0 ? 90 : 255)});
        }
    return std::make_shared<Sprite>("checkers", glm::ivec2(w, h), std::make_shared<const Picture>(w, h, std::move(rgba)));
}

struct ChangingScene : WindowTestScene {
    std::mt19937 rng;
    std::vector<std::function<void()>> changes;
    std::vector<ShapeRenderer*> shapes;  // the world's shapes, added ones included
    Image* picture = nullptr;            // a picture in the UI
    Image* inView = nullptr;             // a picture in the scroll view, cut by it
    Text* fitted = nullptr;
    Dropdown* dropdown = nullptr;
    int added = 0;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    glm::vec4 Colour() { return {Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), Pick(3) == 0 ? Uniform(0.2f, 1) : 1.0f}; }

    explicit ChangingScene(unsigned seed) : rng(seed) {
        const auto sprite = Checkers(37, 23);
        auto* sign = GameObject::Create("Sign")->AddComponent<ShapeRenderer>();
        sign->SetShape(ShapeRenderer::Shape::Quad)->SetSize({1.5f, 1, 0})->SetSprite(sprite);
        sign->transform().SetPosition({-2, 2, 0});
        auto* capsule = GameObject::Create("Capsule")->AddComponent<ShapeRenderer>();
        capsule->SetShape(ShapeRenderer::Shape::Capsule)->SetSize({0.6f, 1.6f, 0.6f})->SetColor({1, 0.6f, 0.1f, 1});
        capsule->transform().SetPosition({1, -2, 0});
        auto* ground = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
        ground->SetShape(ShapeRenderer::Shape::Quad)->SetSize({3, 2, 0})->SetColor({0.3f, 0.6f, 0.3f, 1})->SetSortingOrder(-1);
        ground->transform().SetPosition({0, -1, 0});
        shapes = {box, sphere, sign, capsule, ground};

        picture = Graphic("Picture", canvas, 650, 1650, 300, 180);
        picture->SetSprite(sprite);
        inView = Graphic("Picture", scroll->content->gameObject()->GetChild(0), 20, 10, 350, 170);
        inView->SetSprite(sprite);
        fitted = Graphic<Text>("Fitted", canvas, 120, 800, 300, 60);
        fitted->fit = true;
        fitted->fontSize = 50;
        fitted->SetText("Salt Flats");
        auto* pick = Graphic("Network", canvas, 600, 700, 400, 100);
        pick->SetColor({0.9f, 0.9f, 0.9f, 1});
        dropdown = pick->gameObject()->AddComponent<Dropdown>();
        dropdown->SetOptions({"SOL", "ARB", "BSC"});

        GameObject* toggled[] = {panel->gameObject(), button->gameObject(), bar->gameObject(), faded->gameObject(),
                                 hidden->gameObject(), picture->gameObject(), sign->gameObject(), pick->gameObject()};
        const char* texts[] = {"Gushwell", "Oil!", "8h 19m", "A title long enough to be wrapped over lines", ""};
        changes = {
            [this] { Shape()->transform().SetPosition({Uniform(-3, 3), Uniform(-4.5f, 4.5f), Uniform(-1, 1)}); },
            [this] { Shape()->transform().SetEulerAngles({Uniform(-40, 40), Uniform(-40, 40), Uniform(0, 90)}); },
            [this] { Shape()->SetColor(Colour()); },
            [this] { Shape()->SetSortingOrder(Pick(4) - 1); },
            [this] {
                // A shape more, or one of those less.
                if (added > 0 && Pick(2) == 0) {
                    Destroy(shapes.back()->gameObject());
                    shapes.pop_back();
                    --added;
                    return;
                }
                auto* s = GameObject::Create("Added")->AddComponent<ShapeRenderer>();
                s->SetShape(static_cast<ShapeRenderer::Shape>(Pick(4)))->SetColor(Colour());
                s->transform().SetPosition({Uniform(-3, 3), Uniform(-4, 4), 0});
                shapes.push_back(s);
                ++added;
            },
            [this, toggled] {
                GameObject* go = toggled[Pick(static_cast<int>(std::size(toggled)))];
                // The red cover over everything only now and then.
                go->SetActive(go == hidden->gameObject() ? Pick(4) == 0 && !go->activeSelf() : !go->activeSelf());
            },
            [this, texts] { title->SetText(texts[Pick(static_cast<int>(std::size(texts)))]); },
            [this, texts] { fitted->SetText(texts[Pick(static_cast<int>(std::size(texts)))]); },
            [this] { scroll->SetVerticalNormalizedPosition(Uniform(0, 1)); },
            [this] { bar->SetFillAmount(Uniform(0, 1)); },
            [this] { picture->SetFillAmount(Uniform(0.1f, 1)); },
            [this] { (Pick(2) ? picture : inView)->SetColor(Colour()); },
            [this] { faded->transform().parent()->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(Uniform(0, 1)); },
            [this] { panel->rectTransform()->anchoredPosition = {Uniform(50, 300), Uniform(1300, 1500)}; },
            [this] { button->interactable = !button->interactable; },
            [this] {
                auto* ui = UiSystem::Current();
                ui->SetFocused(ui->focused() ? nullptr : field);
                field->SetText(Pick(2) ? "ann@example.com" : "");
            },
            [this] {
                if (dropdown->expanded())
                    dropdown->Hide();
                else
                    dropdown->Show();
                dropdown->SetValueWithoutNotify(Pick(3));
            },
            [this] { Camera::main()->transform().SetPosition({Uniform(-1, 1), Uniform(-1, 1), -10}); },
        };
    }

    ShapeRenderer* Shape() { return shapes[static_cast<size_t>(Pick(static_cast<int>(shapes.size())))]; }
};

// The pixels where two drawings differ.
int Differing(const OffscreenFrame& a, const OffscreenFrame& b) {
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = static_cast<const uint32_t*>(a.surface()->pixels) + y * a.surface()->pitch / 4;
        const auto* rb = static_cast<const uint32_t*>(b.surface()->pixels) + y * b.surface()->pitch / 4;
        for (int x = 0; x < a.width(); ++x) n += ra[x] != rb[x];
    }
    return n;
}

long Area(const std::vector<SDL_Rect>& rects) {
    long area = 0;
    for (const SDL_Rect& r : rects) area += static_cast<long>(r.w) * r.h;
    return area;
}

// The drawing with the rects last redrawn outlined, to look at.
void WriteChanged(const OffscreenFrame& frame, const std::string& path) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(frame.surface()), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return;
    for (const SDL_Rect& r : frame.changed())
        for (int t = 0; t < 3; ++t) {
            const SDL_Rect edges[] = {{r.x, r.y + t, r.w, 1}, {r.x, r.y + r.h - 1 - t, r.w, 1},
                                      {r.x + t, r.y, 1, r.h}, {r.x + r.w - 1 - t, r.y, 1, r.h}};
            SDL_FillRects(copy, edges, 4, 0xffff00ffu);
        }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(copy, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(copy);
    if (!rgba) return;
    stbi_write_png(path.c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
}

TEST(FrameChanges, RandomChangesRedrawnWhereTheyAreEqualTheFrameDrawnWhole) {
    const struct {
        int width, height;
        unsigned seed;
    } runs[] = {{540, 960, 1}, {700, 900, 2}, {1080, 1920, 3}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::to_string(run.width) + "x" + std::to_string(run.height));
        ChangingScene scene(run.seed);
        OffscreenFrame changes, whole;
        changes.SetOutputSize(run.width, run.height);
        whole.SetOutputSize(run.width, run.height);
        ASSERT_TRUE(changes.DrawChanges(scene.driver.engine()));
        ASSERT_EQ(changes.changed().size(), 1u) << "the first drawing is whole";
        long redrawn = 0;
        int still = 0;
        std::vector<SDL_Rect> lastPartial;
        for (int step = 0; step < 150; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int count = scene.Pick(4);  // none now and then: the frame is the last one
            for (int i = 0; i < count; ++i) scene.changes[static_cast<size_t>(scene.Pick(static_cast<int>(scene.changes.size())))]();
            scene.driver.Frames(1);
            ASSERT_TRUE(changes.DrawChanges(scene.driver.engine()));
            ASSERT_TRUE(whole.Draw(scene.driver.engine()));
            if (count == 0) {
                EXPECT_TRUE(changes.changed().empty()) << "nothing changed, nothing drawn";
                ++still;
            }
            redrawn += Area(changes.changed());
            if (!changes.changed().empty() && Area(changes.changed()) < run.width * run.height / 2)
                lastPartial = changes.changed();
            ASSERT_EQ(Differing(changes, whole), 0) << Area(changes.changed()) << " pixels redrawn";
        }
        EXPECT_GT(still, 10);
        // Most changes are small: far less is redrawn than 150 whole frames.
        EXPECT_LT(redrawn, 150L * run.width * run.height / 2);
        EXPECT_FALSE(lastPartial.empty());
        if (const char* dir = std::getenv("GW_SHOT_DIR")) {
            const std::string name = std::string(dir) + "/frame-changes-" + std::to_string(run.width) + "x" + std::to_string(run.height);
            changes.WritePng(name + "-redrawn.png");
            whole.WritePng(name + "-whole.png");
            WriteChanged(changes, name + "-rects.png");
        }
    }
}

TEST(FrameChanges, AChangeRedrawsOnlyWhereItIsAndNothingElse) {
    WindowTestScene scene;
    OffscreenFrame frame;
    frame.SetOutputSize(540, 960);
    ASSERT_TRUE(frame.DrawChanges(scene.driver.engine()));
    ASSERT_TRUE(frame.DrawChanges(scene.driver.engine()));
    EXPECT_TRUE(frame.changed().empty());

    // A title's new text: inside its panel (540 x 960 is half the screen).
    scene.title->SetText("8h 19m");
    scene.driver.Frames(1);
    ASSERT_TRUE(frame.DrawChanges(scene.driver.engine()));
    ASSERT_FALSE(frame.changed().empty());
    const SDL_Rect panel{50, 960 - 850, 201, 151};
    for (const SDL_Rect& r : frame.changed()) {
        SDL_Rect both;
        EXPECT_TRUE(SDL_IntersectRect(&r, &panel, &both) && both.w == r.w && both.h == r.h);
    }

    // The sphere moved: its old place and its new one, not the box between.
    const auto before = scene.sphere->BoundsOnScreen(*Camera::main());
    scene.sphere->transform().SetPosition({2, 3, 0});
    scene.driver.Frames(1);
    const auto after = scene.sphere->BoundsOnScreen(*Camera::main());
    ASSERT_TRUE(frame.DrawChanges(scene.driver.engine()));
    const long sphere = static_cast<long>((before.max.x - before.min.x) * (before.max.y - before.min.y) / 4);
    EXPECT_LE(Area(frame.changed()), 2 * sphere + 2000);
    for (const auto& b : {before, after}) {
        const SDL_Point centre{static_cast<int>((b.min.x + b.max.x) / 4), 960 - static_cast<int>((b.min.y + b.max.y) / 4)};
        bool covered = false;
        for (const SDL_Rect& r : frame.changed()) covered = covered || SDL_PointInRect(&centre, &r);
        EXPECT_TRUE(covered);
    }

    // A whole drawing asked for: everything, though nothing changed.
    ASSERT_TRUE(frame.DrawChanges(scene.driver.engine(), true));
    ASSERT_EQ(frame.changed().size(), 1u);
    EXPECT_EQ(Area(frame.changed()), 540L * 960);
}

}  // namespace
