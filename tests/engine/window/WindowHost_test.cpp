// The window host on a virtual display (Xvfb): it opens, shows the frame
// through the window's surface or SDL's software renderer, shows only what
// changed, takes the window's own mouse events, and quits when the window closes.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/app/AppServices.h"
#include "engine/app/Clipboard.h"
#include "engine/host/ScriptRunner.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/window/WindowHost.h"
#include "engine/window/WindowScriptCommands.h"
#include "game/scenes/GameScenes.h"
#include "tests/engine/window/WindowTestScene.h"
#include "tests/engine/window/XvfbDisplay.h"
#include "tests/support/GameDriver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

using namespace gw;
using namespace gw::test;

namespace {

WindowOptions Presenting(WindowOptions::Present present) {
    WindowOptions o;
    o.present = present;
    return o;
}

glm::vec4 Pixel(WindowHost& host, glm::vec2 screen) {
    const glm::vec2 w = host.ToWindow(screen);
    const auto p = host.WindowPixel(static_cast<int>(w.x), static_cast<int>(w.y));
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void PushButton(SDL_EventType type, glm::vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(window.x);
    e.button.y = static_cast<int>(window.y);
    SDL_PushEvent(&e);
}

class EitherWay : public testing::TestWithParam<WindowOptions::Present> {};

INSTANTIATE_TEST_SUITE_P(WindowHost, EitherWay,
                         testing::Values(WindowOptions::Present::Surface, WindowOptions::Present::SoftwareRenderer),
                         [](const auto& info) {
                             return info.param == WindowOptions::Present::Surface ? "WindowSurface" : "SoftwareRenderer";
                         });

TEST_P(EitherWay, ShowsTheFrameInAPortraitWindowAndTakesItsMouse) {
    XvfbDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    WindowTestScene scene;
    WindowHost host(scene.driver.engine(), Presenting(GetParam()));
    ASSERT_TRUE(host.ok()) << host.error();
    EXPECT_EQ(host.presenter(), GetParam() == WindowOptions::Present::Surface ? "window surface" : "software renderer");
    EXPECT_EQ(host.windowSize(), glm::ivec2(540, 960));
    host.RunFrames(3);
    EXPECT_EQ(host.framesShown(), 1) << "a still scene is shown once";
    // What a person sees: the panel green, the button blue, the box red, at half size.
    EXPECT_TRUE(Near(Pixel(host, {130, 1430}), kGreen));
    EXPECT_TRUE(Near(Pixel(host, {800, 1500}), kBlue));
    EXPECT_TRUE(Near(Pixel(host, {540, 960}), kRed));
    EXPECT_EQ(host.ToWindow({800, 1500}), glm::vec2(400, 210));

    // A click of the window's own mouse at the button's place clicks it.
    int clicks = 0;
    scene.button->onClick.AddListener([&] { ++clicks; });
    PushButton(SDL_MOUSEBUTTONDOWN, host.ToWindow({800, 1500}));
    host.RunFrames(1);
    PushButton(SDL_MOUSEBUTTONUP, host.ToWindow({800, 1500}));
    host.RunFrames(2);
    EXPECT_EQ(clicks, 1);

    // A wider window letterboxes the screen, and the same spot still clicks it.
    SDL_SetWindowSize(host.window(), 800, 960);
    host.RunFrames(2);
    EXPECT_NEAR(host.mapping().offset.x, 130, 1);
    EXPECT_TRUE(Near(Pixel(host, {800, 1500}), kBlue));
    EXPECT_TRUE(Near(Pixel(host, {-100, 1500}), {0, 0, 0, 1})) << "the bar left of the screen";
    PushButton(SDL_MOUSEBUTTONDOWN, host.ToWindow({800, 1500}));
    host.RunFrames(1);
    PushButton(SDL_MOUSEBUTTONUP, host.ToWindow({800, 1500}));
    host.RunFrames(2);
    EXPECT_EQ(clicks, 2);

    // Closing the window quits.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host.RunFrames(1);
    EXPECT_TRUE(scene.driver.engine().quitRequested());
}

// What the window shows equals the frame drawn whole at its size.
void ExpectShowsTheWholeDrawing(WindowHost& host, Engine& engine) {
    OffscreenFrame whole;
    const glm::ivec2 size = host.windowSize();
    whole.SetOutputSize(size.x, size.y);
    ASSERT_TRUE(whole.Draw(engine));
    std::vector<uint8_t> drawn(static_cast<size_t>(size.x) * size.y * 4);
    SDL_ConvertPixels(size.x, size.y, whole.surface()->format->format, whole.surface()->pixels, whole.surface()->pitch,
                      SDL_PIXELFORMAT_RGBA32, drawn.data(), size.x * 4);
    const std::vector<uint8_t> shown = host.WindowPixels();
    ASSERT_EQ(shown.size(), drawn.size());
    size_t differ = 0;
    for (size_t i = 0; i < shown.size(); i += 4) differ += !std::equal(&shown[i], &shown[i] + 3, &drawn[i]);
    EXPECT_EQ(differ, 0u) << "pixels the window shows otherwise than a whole drawing";
}

TEST_P(EitherWay, AStillFrameIsNeitherDrawnNorShownAndAChangeShowsOnlyWhereItIs) {
    XvfbDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    WindowTestScene scene;
    WindowHost host(scene.driver.engine(), Presenting(GetParam()));
    ASSERT_TRUE(host.ok()) << host.error();
    host.RunFrames(3);
    EXPECT_EQ(host.framesShown(), 1);

    // A new title: shown only inside its panel.
    scene.title->SetText("Oil!");
    host.RunFrames(2);
    EXPECT_EQ(host.framesShown(), 2);
    const SDL_FRect panel = host.mapping().ToOutput(scene.panel->rectTransform()->screenRect());
    const SDL_Rect inPanel{static_cast<int>(panel.x), static_cast<int>(panel.y), static_cast<int>(panel.w) + 1,
                           static_cast<int>(panel.h) + 1};
    ASSERT_FALSE(host.lastShown().empty());
    for (const SDL_Rect& r : host.lastShown()) {
        SDL_Rect both;
        EXPECT_TRUE(SDL_IntersectRect(&r, &inPanel, &both) && both.w == r.w && both.h == r.h)
            << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    ExpectShowsTheWholeDrawing(host, scene.driver.engine());

    // The sphere moving across the box: its old and new places.
    scene.sphere->transform().SetPosition({0.5f, 0.3f, 0});
    host.RunFrames(1);
    EXPECT_EQ(host.framesShown(), 3);
    ExpectShowsTheWholeDrawing(host, scene.driver.engine());

    // The window's own event shows the next frame whole, though nothing changed.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(host.window());
    SDL_PushEvent(&exposed);
    host.RunFrames(1);
    EXPECT_EQ(host.framesShown(), 4);
    ASSERT_EQ(host.lastShown().size(), 1u);
    EXPECT_EQ(glm::ivec2(host.lastShown()[0].w, host.lastShown()[0].h), host.windowSize());
    host.RunFrames(2);
    EXPECT_EQ(host.framesShown(), 4);

    // A new size is drawn whole at that size.
    SDL_SetWindowSize(host.window(), 700, 900);
    host.RunFrames(2);
    EXPECT_EQ(host.windowSize(), glm::ivec2(700, 900));
    ExpectShowsTheWholeDrawing(host, scene.driver.engine());
}

// The machine these tests run on has no graphics card: the window shows its
// frames through its own surface, and no GL driver (with its pool of
// rasteriser threads) is ever loaded.
// The window starts at 540 x 960, or where the display's usable area (less
// the window's frame) is smaller, at the largest 9:16 size that fits; it lies
// wholly on the usable area, centred, frame and all.
TEST(WindowHost, TheWindowStartsAtTheLargestPortraitSizeThatFitsTheDisplay) {
    const struct {
        const char* display;
        SDL_Rect usable;  // less a 40-pixel task bar
        WindowHost::Frame frame;
        SDL_Rect start;
    } cases[] = {
        {"1920x1080", {0, 0, 1920, 1040}, {30, 1, 1, 1}, {690, 54, 540, 960}},
        {"1366x768", {0, 0, 1366, 728}, {30, 1, 1, 1}, {489, 34, 387, 688}},
        {"1280x1024", {0, 0, 1280, 984}, {30, 1, 1, 1}, {374, 34, 531, 944}},
        {"800x600", {0, 0, 800, 560}, {30, 1, 1, 1}, {251, 30, 297, 528}},
        {"1366x768 without a frame", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"a second display to the right", {1920, 0, 1366, 728}, {30, 1, 1, 1}, {2409, 34, 387, 688}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const SDL_Rect r = WindowHost::StartRect(c.usable, c.frame, {540, 960});
        EXPECT_EQ(r.x, c.start.x);
        EXPECT_EQ(r.y, c.start.y);
        EXPECT_EQ(r.w, c.start.w);
        EXPECT_EQ(r.h, c.start.h);
        EXPECT_EQ(r.w * 16, r.h * 9) << "9:16";
        EXPECT_GE(r.x - c.frame.left, c.usable.x);
        EXPECT_GE(r.y - c.frame.top, c.usable.y);
        EXPECT_LE(r.x + r.w + c.frame.right, c.usable.x + c.usable.w);
        EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h);
    }
}

// On a 1366 x 768 display (no window manager, so no frame) the real window
// starts at 432 x 768, wholly on screen, and still resizes with bars.
TEST(WindowHost, OnASmallDisplayTheWindowStartsSmallerAndWhollyOnScreen) {
    XvfbDisplay display("1366x768x24");
    ASSERT_TRUE(display.ok()) << display.error();
    WindowTestScene scene;
    WindowHost host(scene.driver.engine());
    ASSERT_TRUE(host.ok()) << host.error();
    EXPECT_EQ(host.windowSize(), glm::ivec2(432, 768));
    int x = -1, y = -1;
    SDL_GetWindowPosition(host.window(), &x, &y);
    EXPECT_EQ(x, 467);
    EXPECT_EQ(y, 0);
    host.RunFrames(2);
    EXPECT_TRUE(Near(Pixel(host, {130, 1430}), kGreen)) << "the screen scaled into it";
}

TEST(WindowHost, WithoutAGraphicsCardTheWindowSurfaceShowsTheFrameAndNoGlDriverLoads) {
    XvfbDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    WindowTestScene scene;
    WindowHost host(scene.driver.engine());
    ASSERT_TRUE(host.ok()) << host.error();
    host.RunFrames(3);
    EXPECT_EQ(host.presenter(), "window surface");
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        EXPECT_EQ(line.find("_dri.so"), std::string::npos) << line;
        EXPECT_EQ(line.find("libGLX"), std::string::npos) << line;
    }
}

TEST(WindowHost, TheRealClientShowsItsLoginSceneAndTheGuestsMapAndItsButtonsTakeClicks) {
    XvfbDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    GameDriver game;
    WindowHost host(game.engine());
    ASSERT_TRUE(host.ok()) << host.error();
    host.RunFrames(2);
    ASSERT_EQ(game.engine().scenes().activeSceneName(), gushwell::GameScenes::kLogin);

    // The login panel's colour is where its rect is, once it has faded in
    // (beside its controls, in its right margin).
    host.RunFrames(40);
    auto* panel = game.Find<Image>("Canvas/LoginPanel");
    ASSERT_NE(panel, nullptr);
    const Rect rect = panel->rectTransform()->screenRect();
    EXPECT_TRUE(Near(Pixel(host, rect.center() + glm::vec2(rect.width * 0.47f, 0)), panel->color()));
    // After the fade-in's frames, each drawn only where it changed.
    ExpectShowsTheWholeDrawing(host, game.engine());

    // `shot` in the window writes the frame.
    const auto dir = std::filesystem::path(testing::TempDir()) / "window-host-shots";
    std::filesystem::create_directories(dir);
    std::ostringstream out, err;
    ScriptRunner runner(host, out, err);
    InstallWindowScriptCommands(runner);
    std::istringstream script("shot " + (dir / "login.png").string() + "\n");
    EXPECT_EQ(runner.Run(script), 0) << err.str();
    EXPECT_GT(std::filesystem::file_size(dir / "login.png"), 1000u);

    // A press at a button's screen position reaches it through the window.
    auto* object = game.Find("Canvas/LoginPanel/ButtonLoginEmail");
    ASSERT_NE(object, nullptr);
    int clicks = 0;
    object->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    const glm::vec2 at = host.ToWindow(object->GetComponent<RectTransform>()->screenRect().center());
    PushButton(SDL_MOUSEBUTTONDOWN, at);
    host.RunFrames(1);
    PushButton(SDL_MOUSEBUTTONUP, at);
    host.RunFrames(2);
    EXPECT_EQ(clicks, 1);

    // A device with no stored token plays as a guest and reaches the map.
    ASSERT_TRUE(game.RunUntilScene(gushwell::GameScenes::kMap));
    host.RunFrames(2);
    std::istringstream mapShot("shot " + (dir / "map.png").string() + "\n");
    EXPECT_EQ(runner.Run(mapShot), 0) << err.str();
    EXPECT_GT(std::filesystem::file_size(dir / "map.png"), 1000u);
    ExpectShowsTheWholeDrawing(host, game.engine());
    if (const char* keep = std::getenv("GW_SHOT_DIR")) {
        const glm::ivec2 size = host.windowSize();
        stbi_write_png((std::string(keep) + "/window-map.png").c_str(), size.x, size.y, 4, host.WindowPixels().data(), size.x * 4);
    }
}

// Another program of the desktop (xclip) pastes what the game copied; the
// window answers its request while frames run.
std::string PasteElsewhere(WindowHost& host) {
    const std::string file = testing::TempDir() + "/gw-paste-" + std::to_string(::getpid());
    const char* argv[] = {"xclip", "-selection", "clipboard", "-o", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xclip", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return "(xclip did not start: scripts/setup.sh installs it)";
    int status = 0;
    for (int i = 0; i < 5000 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) {
        host.RunFrames(1);
        SDL_Delay(1);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(file.c_str());
    return text.str();
}

TEST(WindowHost, CopiedTextGoesOnTheSystemClipboardForOtherProgramsAndASecretToo) {
    XvfbDisplay display;
    ASSERT_TRUE(display.ok()) << display.error();
    WindowTestScene scene;
    InstallAppServices(scene.driver.engine());
    {
        WindowHost host(scene.driver.engine());
        ASSERT_TRUE(host.ok()) << host.error();
        host.RunFrames(1);
        Clipboard::SetText("SOL wallet 7xKXtg2CW87d97TXJSDpbD5jBkheTqA83TZRuJosgAsU");
        EXPECT_EQ(PasteElsewhere(host), "SOL wallet 7xKXtg2CW87d97TXJSDpbD5jBkheTqA83TZRuJosgAsU");
        // The player copies the authenticator key on purpose: it is pasted, only never traced.
        Clipboard::SetSecretText("JBSWY3DPEHPK3PXP");
        EXPECT_EQ(PasteElsewhere(host), "JBSWY3DPEHPK3PXP");
    }
    // Without the window the text stays in the process, as headless.
    Clipboard::SetText("after the window");
    EXPECT_EQ(Clipboard::text(), "after the window");
}

}  // namespace
