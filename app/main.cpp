// The Gushwell client.
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/host/CommandLine.h"
#include "engine/host/EngineSetup.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/EnvFile.h"
#include "engine/platform/Preferences.h"
#include "engine/root/Engine.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/window/SdlAudioBackend.h"
#include "engine/window/WindowHost.h"
#include "engine/window/WindowScriptCommands.h"
#include "game/boot/GameSetup.h"

namespace {

// The product's name, which the engine does not know by itself: the program
// in messages and usage, the default data folder, the device id's salt, and
// the window's title.
const std::string kProduct = "gushwell";
const std::string kTitle = "Gushwell";

}  // namespace

int main(int argc, char** argv) {
    const auto cl = gw::CommandLine::Parse(argc, argv, kProduct);
    if (cl.help) {
        std::cout << gw::CommandLine::Usage(kProduct);
        return 0;
    }
    if (!cl.error.empty()) {
        std::cerr << kProduct << ": " << cl.error << '\n' << gw::CommandLine::Usage(kProduct);
        return 2;
    }
    // The window when a display is there and not refused; headless otherwise.
    const bool wantWindow = !cl.headless && gw::WindowHost::DisplayAvailable();
    if (cl.trace) {
        gw::Trace::SetSink([](const std::string& line) { std::cout << line << std::endl; });
    }

    if (cl.envGiven) {
        // The client runs on without it (no request is sent), but says why once.
        const auto env = gw::EnvFile::Load(cl.envFile);
        if (!env.loaded())
            std::cerr << kProduct << ": cannot read the environment file " << gw::EscapeControlCharacters(cl.envFile)
                      << ": " << env.error() << '\n';
    }

    gw::EngineOptions options;
    options.dataDir = cl.dataDir;
    options.envFile = cl.envFile;
    // With a window the addresses go to the desktop's opener (the browser,
    // the e-mail composer); headless they are only recorded.
    options.headless = !wantWindow;
    gw::Engine engine(options);
    gw::EngineSetupOptions setup;
    setup.product = kProduct;
    setup.launchLink = cl.link;
    setup.scriptedServices = cl.scriptedServices;
    gw::InstallEngineSystems(engine, std::move(setup));
    gushwell::InstallGame(engine);
    for (const auto& [key, value] : cl.prefs) {
        if (!engine.preferences().SetString(key, value)) {
            std::cerr << kProduct << ": --pref " << gw::EscapeControlCharacters(key)
                      << ": the value is not valid UTF-8 text\n";
            return 2;
        }
    }
    engine.scenes().LoadAsync(gushwell::kStartScene, engine.timeState().frameCount);

    std::unique_ptr<gw::HeadlessHost> host;
    if (wantWindow) {
        gw::WindowOptions window;
        window.title = kTitle;
        window.followFocus = !cl.script;  // a script sets the focus itself
        auto windowHost = std::make_unique<gw::WindowHost>(engine, window);
        if (windowHost->ok()) {
            const auto size = windowHost->windowSize();
            gw::Log::Info(kProduct + ": window host, " + std::to_string(size.x) + "x" + std::to_string(size.y) + " (" +
                          windowHost->presenter() + ")");
            host = std::move(windowHost);
            // The sound device opens after the line above, so that line comes
            // first even when the sound system complains (no sound card).
            auto audio = std::make_unique<gw::SdlAudioBackend>();
            if (audio->ok()) {
                if (auto* sound = engine.GetSystem<gw::AudioSystem>()) sound->SetBackend(std::move(audio));
            } else {
                gw::Log::Warning("no sound: " + audio->error());
            }
        } else {
            gw::Log::Info(kProduct + ": headless (the window did not open: " + windowHost->error() + ")");
        }
    } else if (!cl.headless) {
        // Asked for with --headless it goes without saying.
        gw::Log::Info(kProduct + ": headless (no display)");
    }
    if (!host) host = std::make_unique<gw::HeadlessHost>(engine);
    if (!cl.script) {
        host->RunUntilQuit();
        return 0;
    }
    gw::ScriptRunner runner(*host, std::cout, std::cerr);
    gw::InstallEngineScriptCommands(runner);
    gw::InstallWindowScriptCommands(runner);
    gushwell::InstallScriptCommands(runner);
    std::string error;
    const int failures = runner.RunFile(*cl.script, std::cin, error);
    engine.Quit();
    if (failures < 0) {
        std::cerr << kProduct << ": " << error << '\n';
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
