// One frame drawn by the window's renderer (SDL's software renderer, at the
// full 1080 x 1920 screen and at the default window's 540 x 960, off
// screen, as the window draws before it streams the frame): the login scene, the field scene
// with 25 mining pumps, and a synthetic field-like scene of 25 plots with
// pump, worker and countdown each (independent of how the field is built).
// With GW_SHOT_DIR set, each writes its last frame there as a PNG. Then the
// window's cost of a field frame that did not change, or changed a little.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/window/OffscreenFrame.h"
#include "engine/world/Camera.h"
#include "engine/world/ShapeRenderer.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/game/field/FieldTestScene.h"
#include "tests/support/GameDriver.h"

namespace {

void Shot(gw::OffscreenFrame& frame, const char* name) {
    if (const char* dir = std::getenv("GW_SHOT_DIR")) frame.WritePng(std::string(dir) + "/" + name);
}

// Argument 0: the full 1080 x 1920 screen (what `shot` writes); 1: the
// default 540 x 960 window.
void DrawFrames(benchmark::State& state, gw::Engine& engine, const char* shot) {
    gw::OffscreenFrame frame;
    if (state.range(0) == 1) frame.SetOutputSize(540, 960);
    state.SetLabel(state.range(0) == 1 ? "540x960 window" : "1080x1920 screen");
    if (!frame.Draw(engine)) {
        state.SkipWithError(frame.error().c_str());
        return;
    }
    for (auto _ : state) frame.Draw(engine);
    if (state.range(0) == 0) Shot(frame, shot);
}

// The login screen settled, and while its panel fades in (every fill translucent).
void BM_DrawLoginFrame(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::test::GameDriver game;
    game.Advance(1.5);
    DrawFrames(state, game.engine(), "bench-login.png");
}

void BM_DrawLoginFadingIn(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::test::GameDriver game;
    game.Frames(3);
    DrawFrames(state, game.engine(), "bench-login-fading.png");
}

void BM_DrawFieldFrame(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::test::FieldTestScene field(gw::test::MiningPumps(25), "3");
    field.driver.Advance(20);  // the workers reach their pumps
    DrawFrames(state, field.driver.engine(), "bench-field.png");
}

// 25 plots on a 5 x 5 grid: ground, pump, worker, and a countdown label each.
void BM_DrawSyntheticPlots(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::test::UiTestScene ui;
    auto* cam = gw::GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<gw::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(8);
    using Shape = gw::ShapeRenderer::Shape;
    for (int i = 0; i < 25; ++i) {
        const glm::vec3 at(-4 + 2.0f * static_cast<float>(i % 5), -5 + 2.5f * static_cast<float>(i / 5), 0);
        auto* plot = gw::GameObject::Create("Plot" + std::to_string(i));
        plot->transform().SetPosition(at);
        plot->AddComponent<gw::ShapeRenderer>()->SetShape(Shape::Quad)->SetSize({1.8f, 2.2f, 0})->SetColor({0.45f, 0.36f, 0.22f, 1})->SetSortingOrder(-1);
        auto* pump = gw::GameObject::Create("Pump", plot);
        pump->transform().SetLocalPosition({0, 0.2f, -0.5f});
        pump->AddComponent<gw::ShapeRenderer>()->SetSize({0.8f, 1.2f, 0.8f})->SetColor({0.2f, 0.2f, 0.25f, 1});
        auto* worker = gw::GameObject::Create("Worker", plot);
        worker->transform().SetLocalPosition({0.6f, -0.6f, -1});
        worker->AddComponent<gw::ShapeRenderer>()->SetShape(Shape::Capsule)->SetSize({0.3f, 0.7f, 0.3f})->SetColor({1, 0.6f, 0.1f, 1});
        const glm::vec3 screen = camera->WorldToScreenPoint(at);
        auto* label = gw::test::UiTestScene::Graphic<gw::Text>("Countdown" + std::to_string(i), ui.canvas,
                                                                 screen.x - 90, screen.y - 150, 180, 50);
        label->SetText(std::to_string(i) + "m 59s");
        label->fontSize = 32;
    }
    auto* bar = gw::test::UiTestScene::Graphic("TopBar", ui.canvas, 0, 1760, 1080, 160);
    bar->SetColor({0.1f, 0.1f, 0.15f, 0.9f});
    ui.driver.Frames(1);
    DrawFrames(state, ui.driver.engine(), "bench-plots.png");
}

// What the window's renderer spends on a frame of the field at the default
// window's size when nothing changed (the frame recorded and compared with
// the last, nothing drawn), and when one timer's text changes every frame.
void BM_FieldFrameChanges(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::test::FieldTestScene field(gw::test::MiningPumps(25), "3");
    field.driver.Advance(20);
    auto* timer = field.driver.Find<gw::Text>("Canvas/PumpTimers/Plot12/TimerPlayPanel/timeCountdown");
    if (!timer) {
        state.SkipWithError("no timer text in the field");
        return;
    }
    gw::OffscreenFrame frame;
    frame.SetOutputSize(540, 960);
    frame.DrawChanges(field.driver.engine());
    const bool ticking = state.range(0) == 1;
    state.SetLabel(ticking ? "a timer ticking" : "nothing changed");
    int tick = 0;
    for (auto _ : state) {
        if (ticking) timer->SetText(std::to_string(++tick % 60) + "m 59s");
        frame.DrawChanges(field.driver.engine());
    }
}

}  // namespace

BENCHMARK(BM_DrawLoginFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLoginFadingIn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFieldFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSyntheticPlots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldFrameChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
