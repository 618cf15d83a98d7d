// Building scenes from their blueprints, headless: the login scene with the
// long-lived objects, and a field scene (its tree, settings, links and the
// components' wake-up); and the copy of a live panel (a tutorial's highlight).
#include <benchmark/benchmark.h>

#include "engine/blueprint/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "game/field/FieldLayout.h"
#include "game/scenes/FieldScene.h"
#include "game/scenes/LoginMenuScene.h"
#include "tests/support/GameDriver.h"

namespace {

gw::test::GameDriverOptions Bare() {
    gw::test::GameDriverOptions options;
    options.loadStartScene = false;
    return options;
}

template <class MakeScene>
void BuildRepeatedly(benchmark::State& state, MakeScene make) {
    gw::Log::SetConsoleEnabled(false);
    gw::test::GameDriver driver(Bare());
    auto& world = driver.engine().world();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gw::Blueprint::Build(make()));
        state.PauseTiming();
        world.DestroySceneObjects();
        for (const auto& root : world.persistentRoots()) gw::Destroy(root.get());
        world.ApplyDestruction();
        state.ResumeTiming();
    }
}

void BM_BuildLoginScene(benchmark::State& state) {
    BuildRepeatedly(state, [] { return gushwell::LoginMenuScene::Blueprint(); });
}

void BM_BuildFieldScene(benchmark::State& state) {
    const auto& layout = gushwell::FieldLayout::All().front();
    BuildRepeatedly(state, [&layout] { return gushwell::FieldScene::Blueprint(layout); });
}

void BM_CopyLoginPanel(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::test::GameDriver driver(Bare());
    gw::Blueprint::Build(gushwell::LoginMenuScene::Blueprint());
    auto* panel = gw::FindObjectByPath("Canvas/LoginPanel");
    for (auto _ : state) {
        auto* copy = gw::Instantiate(*panel, panel->parent());
        state.PauseTiming();
        gw::Destroy(copy);
        driver.engine().world().ApplyDestruction();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_BuildLoginScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFieldScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyLoginPanel)->Unit(benchmark::kMicrosecond);
