#include "tests/support/GameDriver.h"

#include "engine/host/EngineSetup.h"
#include "engine/scene/SceneRegistry.h"
#include "game/boot/GameSetup.h"

namespace gw::test {

namespace {
EngineOptions ToEngineOptions(const GameDriverOptions& o) {
    EngineOptions e;
    e.dataDir = o.dataDir;
    e.envFile = o.envFile;
    return e;
}
}  // namespace

GameDriver::GameDriver(GameDriverOptions options) : TestDriver(ToEngineOptions(options)) {
    EngineSetupOptions setup;
    auto backend = std::make_unique<NullAudioBackend>();
    audio_ = backend.get();
    setup.audioBackend = std::move(backend);
    setup.http.connectTimeout = std::chrono::milliseconds(2000);
    setup.http.noDataTimeout = std::chrono::milliseconds(1500);
    setup.webSocket.connectTimeout = std::chrono::milliseconds(2000);
    setup.webSocket.closeTimeout = std::chrono::milliseconds(500);
    InstallEngineSystems(engine(), std::move(setup));
    gushwell::InstallGame(engine());
    if (options.loadStartScene) engine().scenes().LoadAsync(gushwell::kStartScene, engine().timeState().frameCount);
}

bool GameDriver::RunUntilScene(const std::string& scene, double maxSeconds) {
    return RunUntil([&] { return engine().scenes().activeSceneName() == scene; }, maxSeconds);
}

}  // namespace gw::test
