// Cost of one frame per active component with an empty Update, and per
// suspended task, at 1,000 to 100,000 of them.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/TestDriver.h"

namespace {

struct Idle : gw::Component {
    void Update() override {}
};

struct Sleeper : gw::Component {
    gw::Task Sleep() { co_await gw::WaitForSeconds(1e9); }
};

void BM_FramePerIdleComponent(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::TestDriver driver;
    const auto n = static_cast<int>(state.range(0));
    auto* root = gw::GameObject::Create("Root");
    for (int i = 0; i < n; ++i) gw::GameObject::Create("C", root)->AddComponent<Idle>();
    driver.Frames(2);
    for (auto _ : state) driver.Frames(1);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_FramePerSuspendedTask(benchmark::State& state) {
    gw::Log::SetConsoleEnabled(false);
    gw::TestDriver driver;
    const auto n = static_cast<int>(state.range(0));
    auto* owner = gw::GameObject::Create("Owner")->AddComponent<Sleeper>();
    for (int i = 0; i < n; ++i) owner->StartTask(owner->Sleep());
    driver.Frames(2);
    for (auto _ : state) driver.Frames(1);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_task"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FramePerIdleComponent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePerSuspendedTask)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
