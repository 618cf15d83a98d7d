/*
 * Lets a script act on the application as its surroundings would: by focus, pause, an incoming
 * link or a stretch of absence. The handlers check their words first, then change the engine or
 * its services through the runner's host, and run a frame so that the change is taken up before
 * the next script line. A bad word returns early, with the engine untouched and no frame run.
 */
#include "engine/host/AppScriptCommands.h"

#include <optional>

#include "engine/app/AppServices.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/root/Engine.h"

namespace gw {
namespace {

// The command counts as a word, so `focus on` has two. A missing, extra or differently written
// argument such as `On` gives nullopt, which the callers answer with their usage text.
std::optional<bool> OnOff(const ScriptLine& line) {
    if (line.words.size() != 2) return std::nullopt;
    if (line.words[1] == "on") return true;
    if (line.words[1] == "off") return false;
    return std::nullopt;
}

// Ten years: far beyond any catch-up the game makes, and well inside the clock's range.
constexpr double kMaxAwaySeconds = 10.0 * 366 * 24 * 3600;

}  // namespace

void InstallAppScriptCommands(ScriptRunner& runner) {
    runner.AddCommand("focus", [&runner](const ScriptLine& line) -> std::string {
        const auto on = OnOff(line);
        if (!on) return "usage: focus on|off";
        runner.host().engine().SetFocus(*on);
        runner.host().RunFrames(1);
        return {};
    });
    runner.AddCommand("pause", [&runner](const ScriptLine& line) -> std::string {
        const auto on = OnOff(line);
        if (!on) return "usage: pause on|off";
        runner.host().engine().SetPause(*on);
        runner.host().RunFrames(1);
        return {};
    });
    runner.AddCommand("link", [&runner](const ScriptLine& line) -> std::string {
        if (line.words.size() != 2 || line.words[1].empty()) return "usage: link URL";
        auto* services = runner.host().engine().GetSystem<AppServices>();
        if (!services) return "link: the application services are not installed";
        services->RaiseDeepLink(line.words[1]);
        runner.host().RunFrames(1);
        return {};
    });
    runner.AddCommand("away", [&runner](const ScriptLine& line) -> std::string {
        double seconds = 0;
        if (line.words.size() != 2 || !ScriptRunner::ParseNumber(line.words[1], seconds)) return "usage: away SECONDS";
        // Zero is accepted and still plays both the leaving and the returning frame.
        if (seconds < 0 || seconds > kMaxAwaySeconds)
            return "away: SECONDS must be a number from 0 to " + ScriptRunner::NumberText(kMaxAwaySeconds);
        Engine& engine = runner.host().engine();
        engine.SetPause(true);
        engine.SetFocus(false);
        // Without this frame the pause and the loss of focus would be undone before any frame had
        // run with them set.
        runner.host().RunFrames(1);
        engine.PassTimeAway(seconds);
        engine.SetPause(false);
        engine.SetFocus(true);
        runner.host().RunFrames(1);
        return {};
    });
}

}  // namespace gw
