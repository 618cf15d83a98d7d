#include "engine/host/EngineSetup.h"

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/host/AppScriptCommands.h"
#include "engine/host/UiScriptCommands.h"
#include "engine/net/WebSocketClient.h"
#include "engine/services/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldSystem.h"
#include "engine/world/WorldTapSystem.h"

namespace gw {

void InstallEngineSystems(Engine& engine, EngineSetupOptions options) {
    AppServicesOptions app;
    app.launchLink = std::move(options.launchLink);
    InstallAppServices(engine, std::move(app));
    InstallPlatformServices(engine);
    engine.AddSystem(std::make_unique<HttpClient>(options.http));
    engine.AddSystem(std::make_unique<WebSocketClient>());
    UiSystem::Install(engine);
    WorldSystem::Install(engine);
    TweenSystem::Install(engine);
    AudioSystem::Install(engine, std::move(options.audioBackend));
    WorldTapSystem::isPointerOverUi = [] { return Ui::IsPointerOverUI(); };
}

void InstallEngineScriptCommands(ScriptRunner& runner) {
    InstallAppScriptCommands(runner);
    InstallUiScriptCommands(runner);
    UiScriptCommands::worldTap = [](GameObject* object) { return WorldTapSystem::PressAndRelease(object); };
}

}  // namespace gw
