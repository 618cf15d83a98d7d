#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/media/ImageDecoder.h"
#include "engine/window/FrameRenderer.h"
#include "tests/engine/window/WindowTestScene.h"

using namespace gw;
using namespace gw::test;

namespace {

std::string Str(const glm::vec4& c) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.2f %.2f %.2f)", c.r, c.g, c.b);
    return b;
}

// Pixels in the rect (screen pixels) that are close to `colour`.
int Count(const OffscreenFrame& f, Rect r, const glm::vec4& colour, float eps = 0.2f) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            if (Near(At(f, static_cast<float>(x), static_cast<float>(y) + 0.5f), colour, eps)) ++n;
    return n;
}

TEST(FrameRenderer, DrawsTheWorldThenEveryCanvasWhereTheirRectsAre) {
    WindowTestScene scene;
    OffscreenFrame frame;
    ASSERT_TRUE(frame.Draw(scene.driver.engine())) << frame.error();
    EXPECT_EQ(frame.width(), 1080);
    EXPECT_EQ(frame.height(), 1920);
    const glm::vec4 background = At(frame, 20, 20);
    const struct {
        glm::vec2 at;
        glm::vec4 colour;
        const char* what;
    } cases[] = {
        {{540, 960}, kRed, "the box at the world origin"},
        {{924, 960}, kBlue, "the sphere's centre"},
        {{130, 1430}, kGreen, "the panel's corner"},
        {{800, 1500}, kBlue, "the button"},
        {{150, 1250}, kRed, "the bar's filled quarter"},
        {{700, 1250}, background, "past the bar's fill"},
        {{300, 650}, kWhite, "the first row of the scroll view"},
        {{300, 350}, kWhite, "the second row"},
        {{300, 495}, kBlack, "the view between the rows"},
        {{300, 250}, background, "the third row lies outside the view: clipped"},
        {{620, 320}, kWhite, "the input field"},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(At(frame, c.at.x, c.at.y), c.colour)) << c.what << ": " << Str(At(frame, c.at.x, c.at.y));
    // Half-transparent white over the background: half way between them.
    EXPECT_TRUE(Near(At(frame, 800, 1075), (background + kWhite) * 0.5f, 0.04f)) << Str(At(frame, 800, 1075));
    // The title's pixels lie inside the panel, and there are enough of them to read.
    EXPECT_GT(Count(frame, {100, 1400, 400, 300}, kYellow, 0.3f), 2000);
    EXPECT_EQ(Count(frame, {0, 1300, 1080, 100}, kYellow, 0.3f) + Count(frame, {0, 1700, 1080, 100}, kYellow, 0.3f), 0);
    // The hidden row's label is clipped by the view like the row.
    EXPECT_EQ(Count(frame, {100, 100, 400, 200}, kYellow, 0.3f), 0);
    if (const char* dir = std::getenv("GW_SHOT_DIR")) frame.WritePng(std::string(dir) + "/frame-renderer.png");
}

TEST(FrameRenderer, FollowsChangesFromFrameToFrame) {
    WindowTestScene scene;
    OffscreenFrame frame;
    ASSERT_TRUE(frame.Draw(scene.driver.engine()));
    // Scrolling brings the third row into view; hiding the button bares the background;
    // a higher sorting order draws the sphere over the box.
    scene.scroll->SetVerticalNormalizedPosition(0);
    scene.button->gameObject()->SetActive(false);
    scene.sphere->transform().SetPosition({0.2f, 0, 0});
    scene.sphere->SetSortingOrder(1);
    scene.bar->SetFillAmount(1);
    scene.driver.Frames(1);
    ASSERT_TRUE(frame.Draw(scene.driver.engine()));
    const glm::vec4 background = At(frame, 20, 20);
    EXPECT_TRUE(Near(At(frame, 300, 350), kRed) || Near(At(frame, 300, 350), kYellow, 0.3f)) << Str(At(frame, 300, 350));
    EXPECT_GT(Count(frame, {100, 300, 400, 190}, kYellow, 0.3f), 500) << "its label scrolled in with it";
    EXPECT_TRUE(Near(At(frame, 800, 1500), background));
    EXPECT_TRUE(Near(At(frame, 580, 960), kBlue)) << Str(At(frame, 580, 960));
    EXPECT_TRUE(Near(At(frame, 850, 1250), kRed));
}

TEST(FrameRenderer, DrawsBoxesAndQuadsAsTheCameraSeesTheirOutline) {
    WindowTestScene scene;
    // Turned 45 degrees about the view axis, the box shows as a diamond: its
    // bounding rect's corners stay background. Tipped towards the camera, its
    // top face shows, lighter than its front.
    scene.box->transform().SetEulerAngles({0, 0, 45});
    auto* quad = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
    quad->SetShape(ShapeRenderer::Shape::Quad)->SetSize({2, 2, 0})->SetColor(kGreen);
    quad->transform().SetPosition({0, -3, 0});
    quad->transform().SetEulerAngles({0, 0, 45});
    auto* tipped = GameObject::Create("Tipped")->AddComponent<ShapeRenderer>();
    tipped->SetColor(kBlue)->SetSize({1, 1, 1});
    tipped->transform().SetPosition({0, 3, 0});
    tipped->transform().SetEulerAngles({-30, 0, 0});
    scene.driver.Frames(1);
    OffscreenFrame frame;
    ASSERT_TRUE(frame.Draw(scene.driver.engine()));
    const glm::vec4 background = At(frame, 20, 20);
    const auto b = scene.box->BoundsOnScreen(*Camera::main());
    EXPECT_TRUE(Near(At(frame, 540, 960), kRed));
    EXPECT_TRUE(Near(At(frame, b.min.x + 8, b.min.y + 8), background)) << Str(At(frame, b.min.x + 8, b.min.y + 8));
    EXPECT_TRUE(Near(At(frame, 540, 960 - 3 * 192), kGreen));
    EXPECT_TRUE(Near(At(frame, 540 - 180, 960 - 3 * 192 - 180), background));
    const auto t = tipped->BoundsOnScreen(*Camera::main());
    const glm::vec4 front = At(frame, 540, t.min.y + 10), top = At(frame, 540, t.max.y - 10);
    EXPECT_TRUE(Near(front, kBlue)) << Str(front);
    EXPECT_GT(top.r, front.r + 0.1f) << Str(top);
}

TEST(FrameRenderer, PlacesTextsByAlignmentAndWrapsThemInsideTheirRect) {
    WindowTestScene scene;
    Text* t = scene.title;
    t->SetText("Oil");
    OffscreenFrame frame;
    // Left, centre and right: the ink sits in that third of the panel.
    const struct {
        Text::Anchor anchor;
        Rect third;
    } cases[] = {
        {Text::Anchor::MiddleLeft, {100, 1400, 133, 300}},
        {Text::Anchor::MiddleCenter, {233, 1400, 134, 300}},
        {Text::Anchor::LowerRight, {367, 1400, 133, 150}},
        {Text::Anchor::UpperLeft, {100, 1550, 133, 150}},
    };
    for (const auto& c : cases) {
        t->alignment = c.anchor;
        ASSERT_TRUE(frame.Draw(scene.driver.engine()));
        const int all = Count(frame, {100, 1400, 400, 300}, kYellow, 0.3f);
        EXPECT_GT(all, 100) << static_cast<int>(c.anchor);
        EXPECT_EQ(Count(frame, c.third, kYellow, 0.3f), all) << static_cast<int>(c.anchor);
    }
    // A long text breaks into lines that stay inside the rect's width.
    t->alignment = Text::Anchor::UpperLeft;
    t->fontSize = 40;
    t->SetText("Every pump of the field earns oil over its cycle, claim it before it stops");
    ASSERT_TRUE(frame.Draw(scene.driver.engine()));
    EXPECT_EQ(Count(frame, {500, 1400, 100, 300}, kYellow, 0.3f), 0) << "no ink right of the rect";
    EXPECT_GT(Count(frame, {100, 1400, 400, 150}, kYellow, 0.3f), 100) << "later lines in the lower half";
    // A word wider than the rect stays whole: one line, running past the rect.
    t->fontSize = 60;
    t->SetText("Unbreakablewordofoil");
    ASSERT_TRUE(frame.Draw(scene.driver.engine()));
    EXPECT_GT(Count(frame, {500, 1400, 80, 300}, kYellow, 0.3f), 0);
    EXPECT_EQ(Count(frame, {100, 1400, 400, 100}, kYellow, 0.3f), 0) << "no second line";
    t->SetText("Every pump of the field earns oil over its cycle, claim it before it stops");
    t->fontSize = 40;
    // Off, it runs on in one line past the rect.
    t->wrap = false;
    ASSERT_TRUE(frame.Draw(scene.driver.engine()));
    EXPECT_GT(Count(frame, {500, 1550, 80, 150}, kYellow, 0.3f), 0);
}

// The layout of `text` in the last drawing.
const DrawnText* LaidOut(const OffscreenFrame& f, const Text* text) {
    for (const auto& d : f.texts())
        if (d.text == text) return &d;
    return nullptr;
}

bool Inside(const SDL_FRect& box, const SDL_FRect& rect) {
    return box.x >= rect.x - 1 && box.y >= rect.y - 1 && box.x + box.w <= rect.x + rect.w + 1 &&
           box.y + box.h <= rect.y + rect.h + 1;
}

// A text kept inside its rect (a server's name or price of any length):
// a little too wide, it is drawn smaller and whole; far too wide, it goes
// down to three quarters of its size and ends with an ellipsis; wrapped,
// its lines break (inside a word wider than the rect too) and the last one
// that fits ends with the ellipsis. Nothing is ever drawn outside.
TEST(FrameRenderer, AFittedTextShrinksToAFloorThenEndsWithAnEllipsis) {
    WindowTestScene scene;
    Text* t = scene.title;  // 60 high in a 400 x 300 panel at 100, 1400
    t->fit = true;
    t->wrap = false;
    t->alignment = Text::Anchor::MiddleCenter;
    OffscreenFrame frame;
    const Rect right{500, 1400, 300, 300}, left{0, 1400, 100, 300};
    const struct {
        const char* text;
        bool wrap;
        bool cut;
    } cases[] = {
        {"MMMMMMMMM", false, false},  // about 1.2 times the rect's width
        {"100,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000", false, true},
        {"Insufficient balance for this pump, claim first and try again later today", true, false},
        {"Insufficient balance for this pump: claim what your pumps have earned first, or make a deposit, and "
         "then try again later today or tomorrow",
         true, true},
        {"averyveryverylongmailboxname@an-exceptionally-long-domain.example.com", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        t->SetText(c.text);
        t->wrap = c.wrap;
        ASSERT_TRUE(frame.Draw(scene.driver.engine()));
        const DrawnText* d = LaidOut(frame, t);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(Inside(d->box, d->rect)) << d->box.x << " " << d->box.y << " " << d->box.w << " " << d->box.h;
        EXPECT_EQ(d->cut, c.cut);
        EXPECT_LT(d->size, d->styleSize);
        EXPECT_GE(d->size, static_cast<int>(std::round(d->styleSize * Text::kFitFloor)));
        if (c.cut) {
            EXPECT_EQ(d->size, static_cast<int>(std::round(d->styleSize * Text::kFitFloor)));
        }
        EXPECT_EQ(Count(frame, right, kYellow, 0.3f), 0);
        EXPECT_EQ(Count(frame, left, kYellow, 0.3f), 0);
        EXPECT_EQ(Count(frame, {100, 1700, 400, 100}, kYellow, 0.3f), 0) << "nothing above the rect";
        EXPECT_EQ(Count(frame, {100, 1300, 400, 100}, kYellow, 0.3f), 0) << "nothing below it";
        EXPECT_GT(Count(frame, {100, 1400, 40, 300}, kYellow, 0.3f) + Count(frame, {460, 1400, 40, 300}, kYellow, 0.3f), 0)
            << "it fills the width";
    }
    // A rect with no room: nothing of the text shows.
    for (const glm::vec2 size : {glm::vec2(0, 300), glm::vec2(400, 0)}) {
        t->rectTransform()->sizeDelta = size;
        ASSERT_TRUE(frame.Draw(scene.driver.engine()));
        EXPECT_EQ(LaidOut(frame, t), nullptr);
        EXPECT_EQ(Count(frame, {0, 1300, 600, 500}, kYellow, 0.3f), 0);
    }
}

// A rect as tall as a text's estimated height holds it at its size, and
// not much more: a message's sheet sized by the estimate fits its text snugly.
TEST(FrameRenderer, ATextsEstimatedHeightHoldsItsLinesAtItsSize) {
    WindowTestScene scene;
    Text* t = scene.title;
    t->fit = true;
    t->wrap = true;
    t->alignment = Text::Anchor::UpperLeft;
    auto* rect = t->rectTransform();
    OffscreenFrame frame;
    const char* texts[] = {
        "Wrong e-mail or password.",
        "Insufficient balance for this pump: claim what your pumps have earned first, or make a deposit.",
        "WWWWWWWWWWWWWWWW MMMMMMMMMMMMMMMMMMMMMM WWWWWWWWWWW",
        "averyveryverylongmailboxname.with.dots@an-exceptionally-long-domain-name.example.com is not confirmed",
        "iiiiiiiiii lllllll ttttt fffff, ..... ;;;; iiiii",
        "First line\nSecond line\n\nAfter a blank line",
    };
    for (const float width : {300.0f, 840.0f}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " in " + std::to_string(width));
            t->SetText(text);
            t->fontSize = 40;
            rect->sizeDelta = {width, t->EstimatedHeight(width)};
            scene.driver.Frames(1);
            ASSERT_TRUE(frame.Draw(scene.driver.engine()));
            const DrawnText* d = LaidOut(frame, t);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->size, d->styleSize) << "not drawn smaller";
            EXPECT_FALSE(d->cut);
            EXPECT_LE(d->rect.h, d->box.h * 1.7f + 50) << "not far taller than its lines";
        }
    }
}

// An input field's text stays one line at its size, cut at the field's
// edges: its end (where the caret is) while the field is focused, its
// beginning once the edit has ended.
TEST(FrameRenderer, AnInputShowsTheEndOfItsTextWhereTheCaretIsAndClipsAtItsEdge) {
    WindowTestScene scene;
    auto* field = scene.field;
    const std::string typed = "averyveryverylongmailboxname@an-exceptionally-long-domain.example.com";
    field->SetText(typed);
    OffscreenFrame frame;
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        if (focused) field->Focus(); else field->Blur();
        ASSERT_TRUE(frame.Draw(scene.driver.engine()));
        const DrawnText* d = LaidOut(frame, field->textComponent.Get());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->entry);
        EXPECT_EQ(d->size, d->styleSize) << "never smaller";
        EXPECT_GT(d->box.w, d->rect.w) << "longer than the field";
        EXPECT_GE(d->clip.x, d->rect.x - 1);
        EXPECT_LE(d->clip.x + d->clip.w, d->rect.x + d->rect.w + 1) << "cut at its edges";
        if (focused) {
            EXPECT_NEAR(d->box.x + d->box.w, d->rect.x + d->rect.w, d->size / 6.0f) << "its end at the right edge";
        } else {
            EXPECT_NEAR(d->box.x, d->rect.x, 1) << "its beginning at the left edge";
        }
    }
}

TEST(FrameRenderer, AbsurdGeometryDrawsWhatItCanAndNeverFails) {
    WindowTestScene scene;
    const float nan = std::numeric_limits<float>::quiet_NaN(), huge = 1e30f;
    scene.panel->rectTransform()->sizeDelta = {huge, huge};
    scene.title->fontSize = nan;
    scene.bar->rectTransform()->anchoredPosition = {nan, 0};
    scene.faded->gameObject()->transform().SetLocalScale({huge, huge, 1});
    scene.box->transform().SetLocalScale({huge, huge, huge});
    scene.sphere->transform().SetPosition({0, 0, -9.5f});  // just past the near plane: a huge disc
    scene.sphere->SetSize(glm::vec3(1e6f));
    auto* capsule = GameObject::Create("Capsule")->AddComponent<ShapeRenderer>();
    capsule->SetShape(ShapeRenderer::Shape::Capsule)->SetSize({huge, 1, 1});
    scene.driver.Frames(1);
    OffscreenFrame frame;
    EXPECT_TRUE(frame.Draw(scene.driver.engine())) << frame.error();
    EXPECT_TRUE(Near(At(frame, 800, 1500), kBlue)) << "the button, drawn after the huge panel";
}

TEST(FrameRenderer, FitsTheScreenIntoAnyWindowWithBars) {
    const struct {
        glm::ivec2 window;
        float scale;
        glm::vec2 offset;
    } cases[] = {
        {{540, 960}, 0.5f, {0, 0}},
        {{1080, 960}, 0.5f, {270, 0}},    // wide: bars left and right
        {{540, 1200}, 0.5f, {0, 120}},    // tall: bars above and below
        {{0, 0}, 1.0f / 1920, {0.21875f, 0}},  // no size at all stays finite
    };
    for (const auto& c : cases) {
        const auto m = FrameRenderer::Fit(c.window, {1080, 1920});
        EXPECT_NEAR(m.scale, c.scale, 1e-6f) << c.window.x;
        EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3f) << c.window.x;
        EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3f) << c.window.x;
        // Window and screen points map back and forth; the screen's top left is the window's.
        const glm::vec2 p = m.ToScreen(m.ToOutput(glm::vec2(300, 700)));
        EXPECT_NEAR(p.x, 300, 1e-2f);
        EXPECT_NEAR(p.y, 700, 1e-2f);
        EXPECT_NEAR(m.ToOutput(glm::vec2(0, 1920)).y, c.offset.y, 1e-3f);
    }
}

// A picture is reported written only when every byte reached the file: a
// full device, a file that takes no data and a missing folder all fail.
TEST(OffscreenFrame, APictureThatCannotBeWrittenIsAFailure) {
    WindowTestScene scene;
    OffscreenFrame frame;
    ASSERT_TRUE(frame.Draw(scene.driver.engine())) << frame.error();
    const auto dir = std::filesystem::path(testing::TempDir()) / "offscreen-png";
    std::filesystem::create_directories(dir);
    std::vector<std::string> paths = {(dir / "no/such/folder.png").string()};
    for (const char* device : {"/dev/full", "/proc/version"})
        if (std::filesystem::exists(device)) paths.emplace_back(device);
    for (const std::string& path : paths) {
        const std::string error = frame.WritePng(path);
        EXPECT_EQ(error.rfind("cannot write " + path + ": ", 0), 0u) << path << ": " << error;
    }
    const auto good = dir / "frame.png";
    ASSERT_EQ(frame.WritePng(good.string()), "");
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ImageDecodeResult decoded = ImageDecoder::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.picture->Width(), 1080);
    EXPECT_EQ(decoded.picture->Height(), 1920);
}

}  // namespace
