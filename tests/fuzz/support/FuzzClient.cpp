/*
 * Builds an engine with a manual wall clock and scripted random numbers, queues the start scene,
 * and hands the engine to a host that moves the clock one step per frame and quits once its frame
 * budget is spent. The engine owns the clock and the host only refers to it, so the engine must
 * outlive the host, as the order of the class's members ensures.
 */
#include "tests/fuzz/support/FuzzClient.h"

#include "engine/host/EngineSetup.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "game/boot/GameSetup.h"

namespace gw::fuzz {
namespace {

EngineOptions Options(const std::string& dataDir) {
    EngineOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    return options;
}

}  // namespace

class FuzzClient::BudgetHost : public HeadlessHost {
public:
    BudgetHost(Engine& engine, ManualWallClock& clock, int budget)
        : HeadlessHost(engine, 1.0 / 60.0, /*paced=*/false), clock_(clock), left_(budget) {}

protected:
    void BeforeFrame() override {
        // A budget of 2 lets two frames pass; the third call takes left_ to -1 and quits.
        if (--left_ < 0) engine().Quit();
        clock_.AdvanceSeconds(step());
    }

private:
    ManualWallClock& clock_;
    int left_;
};

FuzzClient::FuzzClient(const std::string& dataDir, int frameBudget) : engine_(Options(dataDir)) {
    auto clock = std::make_unique<ManualWallClock>();
    // Taken before the move below, which leaves the local pointer null.
    auto& clockRef = *clock;
    engine_.SetWallClock(std::move(clock));
    engine_.SetRandomSource(std::make_unique<ScriptedRandomSource>());
    EngineSetupOptions setup;
    setup.scriptedServices = true;
    InstallEngineSystems(engine_, std::move(setup));
    gushwell::InstallGame(engine_);
    engine_.scenes().LoadAsync(gushwell::kStartScene, engine_.timeState().frameCount);
    host_ = std::make_unique<BudgetHost>(engine_, clockRef, frameBudget);
}

// As the client ends a script run: it quits, and the engine saves on its way out.
FuzzClient::~FuzzClient() { engine_.Quit(); }

HeadlessHost& FuzzClient::host() { return *host_; }

void FuzzClient::InstallScriptCommands(ScriptRunner& runner) {
    InstallEngineScriptCommands(runner);
    gushwell::InstallScriptCommands(runner);
}

}  // namespace gw::fuzz
