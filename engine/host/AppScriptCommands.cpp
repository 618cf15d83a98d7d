#include "engine/host/AppScriptCommands.h"

#include <optional>

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"

namespace gw {
namespace {

std::optional<bool> OnOff(const ScriptLine& line) {
    if (line.words.size() != 2) return std::nullopt;
    if (line.words[1] == "on") return true;
    if (line.words[1] == "off") return false;
    return std::nullopt;
}

}  // namespace

void InstallAppScriptCommands(ScriptRunner& runner) {
    runner.AddCommand("focus", [&runner](const ScriptLine& line) -> std::string {
        const auto on = OnOff(line);
        if (!on) return "usage: focus on|off";
        runner.host().engine().SetFocus(*on);
        return {};
    });
    runner.AddCommand("pause", [&runner](const ScriptLine& line) -> std::string {
        const auto on = OnOff(line);
        if (!on) return "usage: pause on|off";
        runner.host().engine().SetPause(*on);
        return {};
    });
    runner.AddCommand("link", [&runner](const ScriptLine& line) -> std::string {
        if (line.words.size() != 2 || line.words[1].empty()) return "usage: link URL";
        auto* services = runner.host().engine().GetSystem<AppServices>();
        if (!services) return "link: the application services are not installed";
        services->RaiseDeepLink(line.words[1]);
        return {};
    });
}

}  // namespace gw
