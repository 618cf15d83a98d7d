// The automation script: any bytes as a script, run by the real client with
// every command it has but the window's picture, from a fresh data folder.
// Afterwards the preferences it wrote read back undamaged.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/Preferences.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzClient.h"
#include "tests/fuzz/support/FuzzFolder.h"

using namespace gw::fuzz;

namespace {

// Ten seconds of frames: the login screen, a guest reaching the map and a
// few taps there; `away` passes longer spans without frames.
constexpr int kFrameBudget = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = FuzzFolder::Fresh();
    const std::string dataDir = folder.File("data");
    {
        FuzzClient client(dataDir, kFrameBudget);
        std::ostream nowhere(nullptr);
        gw::ScriptRunner runner(client.host(), nowhere, nowhere);
        FuzzClient::InstallScriptCommands(runner);
        std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
        runner.Run(script);
    }
    gw::Preferences stored;
    FuzzCheck(stored.Open(dataDir + "/prefs.json"), "the preferences the script left do not read back");
    return 0;
}
