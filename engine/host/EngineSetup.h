#pragma once
// The standard set of engine systems, installed in one place so that the
// client, the tests and the benchmarks run the same engine, and the hooks
// between them (pointer over the UI, world taps from the script) connected.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebSocketClient.h"

namespace gw {

class Engine;
class ScriptRunner;

struct EngineSetupOptions {
    // The product's name (the application services' device id is specific to it).
    std::string product;
    std::optional<std::string> launchLink;
    // Null: a silent backend that records what played.
    std::unique_ptr<AudioBackend> audioBackend;
    HttpClientOptions http;
    WebSocketOptions webSocket;
    // The scripted stand-ins of the outside services in place of the desktop
    // ones; their answers come from script commands (ServiceScriptCommands).
    bool scriptedServices = false;
};

void InstallEngineSystems(Engine& engine, EngineSetupOptions options = {});
void InstallEngineScriptCommands(ScriptRunner& runner);

}  // namespace gw
