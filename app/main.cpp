// The Gushwell client.
#include <fstream>
#include <iostream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/EngineSetup.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"
#include "game/boot/GameSetup.h"

int main(int argc, char** argv) {
    const auto cl = gw::CommandLine::Parse(argc, argv);
    if (cl.help) {
        std::cout << gw::CommandLine::Usage();
        return 0;
    }
    if (!cl.error.empty()) {
        std::cerr << "gushwell: " << cl.error << '\n' << gw::CommandLine::Usage();
        return 2;
    }
    if (!cl.headless) gw::Log::Info("this build has no window host; running headless");

    gw::EngineOptions options;
    options.dataDir = cl.dataDir;
    options.envFile = cl.envFile;
    options.headless = true;
    gw::Engine engine(options);
    gw::EngineSetupOptions setup;
    setup.launchLink = cl.link;
    gw::InstallEngineSystems(engine, std::move(setup));
    gushwell::InstallGame(engine);
    for (const auto& [key, value] : cl.prefs) engine.preferences().SetString(key, value);
    engine.scenes().LoadAsync(gushwell::kStartScene, engine.timeState().frameCount);

    gw::HeadlessHost host(engine);
    if (!cl.script) {
        host.RunUntilQuit();
        return 0;
    }
    gw::ScriptRunner runner(host, std::cout, std::cerr);
    gw::InstallEngineScriptCommands(runner);
    gushwell::InstallScriptCommands(runner);
    int failures = 0;
    if (*cl.script == "-") {
        failures = runner.Run(std::cin);
    } else {
        std::ifstream in(*cl.script);
        if (!in) {
            std::cerr << "gushwell: cannot read script " << *cl.script << '\n';
            return 2;
        }
        failures = runner.Run(in);
    }
    engine.Quit();
    return failures == 0 ? 0 : 1;
}
