#pragma once
// The real client for a fuzz target: headless and without a network (no
// environment file, so no server address, and no request leaves), with the
// scripted stand-ins in place of the desktop's services (no browser, no
// session bus, no sound device) and its data folder where the target says.
// Frames run back to back on a manual clock, at most `frameBudget` of them:
// a script that waits longer ends there, as if the client had quit. It
// quits when it goes, and its preferences are saved.
#include <memory>
#include <string>

#include "engine/root/Engine.h"

namespace gw {
class HeadlessHost;
class ScriptRunner;
}  // namespace gw

namespace gw::fuzz {

class FuzzClient {
public:
    FuzzClient(const std::string& dataDir, int frameBudget);
    ~FuzzClient();

    Engine& engine() { return engine_; }
    HeadlessHost& host();
    // The client's automation commands, less the window's `shot`, which
    // writes a picture wherever the script says.
    static void InstallScriptCommands(ScriptRunner& runner);

private:
    class BudgetHost;
    Engine engine_;
    std::unique_ptr<BudgetHost> host_;
};

}  // namespace gw::fuzz
