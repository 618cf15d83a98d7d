/*
 * Puts the engine's systems and the script's commands in place, and joins parts that otherwise do
 * not know each other through two function hooks. Both hooks are set on a class, not on an engine
 * or runner, so they hold for the whole process. Their lambdas capture nothing and so keep no
 * reference to either argument.
 */
#include "engine/host/EngineSetup.h"

#include "engine/app/AppServices.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/host/AppScriptCommands.h"
#include "engine/host/ServiceScriptCommands.h"
#include "engine/host/UiScriptCommands.h"
#include "engine/root/Engine.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ScriptedAndroidBridge.h"
#include "engine/services/ScriptedFirebaseAuth.h"
#include "engine/services/ScriptedGoogleSignInClient.h"
#include "engine/services/ScriptedNotificationService.h"
#include "engine/services/ScriptedPushMessaging.h"
#include "engine/services/ScriptedShareSheet.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldSystem.h"
#include "engine/world/WorldTapSystem.h"

namespace gw {

// The options come by value so that their strings and the audio backend, which has a single owner,
// can be moved on to the systems.
void InstallEngineSystems(Engine& engine, EngineSetupOptions options) {
    AppServicesOptions app;
    app.product = std::move(options.product);
    app.launchLink = std::move(options.launchLink);
    InstallAppServices(engine, std::move(app));
    auto& services = InstallPlatformServices(engine);
    // Replaces six of the services held by the platform services just installed. The service
    // script commands look for exactly these types, and report that the scripted services are not
    // in use when they find others.
    if (options.scriptedServices) {
        services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
        services.SetFirebaseAuth(std::make_unique<ScriptedFirebaseAuth>());
        services.SetPushMessaging(std::make_unique<ScriptedPushMessaging>());
        services.SetAndroidBridge(std::make_unique<ScriptedAndroidBridge>());
        services.SetNotifications(std::make_unique<ScriptedNotificationService>());
        services.SetShareSheet(std::make_unique<ScriptedShareSheet>());
    }
    engine.AddSystem(std::make_unique<HttpClient>(options.http));
    engine.AddSystem(std::make_unique<WebSocketClient>(options.webSocket));
    UiSystem::Install(engine);
    WorldSystem::Install(engine);
    TweenSystem::Install(engine);
    AudioSystem::Install(engine, std::move(options.audioBackend));
    WorldTapSystem::isPointerOverUi = [] { return Ui::IsPointerOverUI(); };
}

// A later command replaces an earlier one of the same name, so the order of these calls would
// matter if two sets shared a name.
void InstallEngineScriptCommands(ScriptRunner& runner) {
    InstallAppScriptCommands(runner);
    InstallUiScriptCommands(runner);
    InstallServiceScriptCommands(runner);
    UiScriptCommands::worldTap = [](GameObject* object) { return WorldTapSystem::PressAndRelease(object); };
}

}  // namespace gw
