#include "engine/window/WindowScriptCommands.h"

#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/window/OffscreenFrame.h"

namespace gw {

void InstallWindowScriptCommands(ScriptRunner& runner) {
    // One drawing surface for the run, made at the first shot.
    auto frame = std::make_shared<std::unique_ptr<OffscreenFrame>>();
    runner.AddCommand("shot", [&runner, frame](const ScriptLine& l) -> std::string {
        if (l.words.size() != 2) return "usage: shot FILE";
        if (!*frame) *frame = std::make_unique<OffscreenFrame>();
        const std::string error = (*frame)->Shot(runner.host().engine(), l.words[1]);
        if (!error.empty()) return "shot: " + error;
        runner.out() << "shot " << l.words[1] << ' ' << (*frame)->width() << 'x' << (*frame)->height() << '\n';
        return {};
    });
}

}  // namespace gw
