// One frame of a field scene, headless: 25 pumps mining with their
// countdowns, the workers sent to them standing at work, the camera still.
// Against the same field with no pump, the difference is the pumps' share.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/game/field/FieldTestScene.h"

namespace {

void BM_FieldFrame(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    const int pumps = static_cast<int>(state.range(0));
    gw::test::FieldTestScene f(gw::test::MiningPumps(pumps), "3");
    // Let the workers reach their pumps and settle.
    f.driver.Advance(20);
    for (auto _ : state) f.driver.Frames(1);
    state.counters["pumps"] = pumps;
}

}  // namespace

BENCHMARK(BM_FieldFrame)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);
