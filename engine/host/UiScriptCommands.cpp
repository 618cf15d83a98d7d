#include "engine/host/UiScriptCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Objects.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"

namespace gw {

std::function<bool(GameObject*)> UiScriptCommands::worldTap;

namespace {

// Screen positions and wheel steps far beyond any screen; inside float range.
constexpr double kMaxCoordinate = 1e7;

std::string OutOfRange(const std::string& command) {
    return command + ": numbers must be at most " + ScriptRunner::NumberText(kMaxCoordinate) + " in size";
}

bool ParseIndex(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string NoObject(const std::string& command, const std::string& path) {
    return command + ": no object at path " + path;
}

// The error of a player action that did not happen, or empty.
std::string Failure(const std::string& command, const std::string& path, Ui::Result r, const std::string& what) {
    switch (r) {
        case Ui::Result::Done: return {};
        case Ui::Result::NoControl: return command + ": " + path + " has no " + what;
        case Ui::Result::Inactive: return command + ": " + path + " is inactive";
        case Ui::Result::NotInteractable: return command + ": " + path + " is not interactable";
        case Ui::Result::OutOfRange: return command + ": " + path + " has no such option";
    }
    return command + ": failed";
}

// The text after the path word of `rest`, as written; a text that is one
// quoted word loses its quotes.
std::string TextAfterPath(const std::string& rest) {
    size_t i = 0;
    if (!rest.empty() && rest[0] == '"') {
        i = rest.find('"', 1);
        i = i == std::string::npos ? rest.size() : i + 1;
    } else {
        i = rest.find_first_of(" \t");
        if (i == std::string::npos) i = rest.size();
    }
    const size_t start = rest.find_first_not_of(" \t", i);
    std::string text = start == std::string::npos ? std::string{} : rest.substr(start);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' && text.find('"', 1) == text.size() - 1)
        text = text.substr(1, text.size() - 2);
    return text;
}

void PointerAt(InputSystem& input, glm::vec2 at, TouchPhase phase) {
    input.InjectTouch(0, phase, at);
    input.InjectMouseMove(at);
}

}  // namespace

void UiScriptCommands::Install(ScriptRunner& runner) {
    // A player's action is followed by one frame, in which its effects run.
    const auto thenFrame = [&runner](std::string error) {
        if (error.empty()) runner.host().RunFrames(1);
        return error;
    };
    runner.AddCommand("tap", [thenFrame](const ScriptLine& l) -> std::string {
        if (l.words.size() != 2) return "usage: tap PATH";
        const std::string& path = l.words[1];
        auto* object = FindObjectByPath(path);
        if (!object) return NoObject("tap", path);
        if (Ui::ControlOf<Selectable>(object)) return thenFrame(Failure("tap", path, Ui::Click(object), ""));
        if (worldTap && worldTap(object)) return thenFrame({});
        return "tap: " + path + " has no button, toggle or collider";
    });
    runner.AddCommand("type", [thenFrame](const ScriptLine& l) -> std::string {
        if (l.words.size() < 3) return "usage: type PATH TEXT";
        const std::string& path = l.words[1];
        auto* object = FindObjectByPath(path);
        if (!object) return NoObject("type", path);
        return thenFrame(Failure("type", path, Ui::Type(object, TextAfterPath(l.rest)), "input field"));
    });
    runner.AddCommand("choose", [thenFrame](const ScriptLine& l) -> std::string {
        int index = 0;
        if (l.words.size() != 3 || !ParseIndex(l.words[2], index)) return "usage: choose PATH INDEX";
        const std::string& path = l.words[1];
        auto* object = FindObjectByPath(path);
        if (!object) return NoObject("choose", path);
        return thenFrame(Failure("choose", path, Ui::Choose(object, index), "drop-down"));
    });
    runner.AddCommand("drag", [&runner](const ScriptLine& l) -> std::string {
        double v[5] = {};
        bool ok = l.words.size() == 6;
        for (size_t i = 0; ok && i < 5; ++i) ok = ScriptRunner::ParseNumber(l.words[i + 1], v[i]);
        if (!ok || v[4] < 0) return "usage: drag X1 Y1 X2 Y2 SECONDS";
        if (std::any_of(v, v + 5, [](double n) { return std::fabs(n) > kMaxCoordinate; })) return OutOfRange("drag");
        HeadlessHost& host = runner.host();
        InputSystem& input = *host.engine().input();
        const glm::vec2 from(v[0], v[1]), to(v[2], v[3]);
        PointerAt(input, from, TouchPhase::Began);
        input.InjectMouseButton(0, true);
        host.RunFrames(1);
        // At least one move; a bound on the count keeps a huge SECONDS finite.
        const double frames = host.step() > 0 ? v[4] / host.step() : 1.0;
        const int steps = static_cast<int>(std::clamp(std::round(frames), 1.0, 1e6));
        for (int i = 1; i <= steps; ++i) {
            PointerAt(input, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)), TouchPhase::Moved);
            host.RunFrames(1);
        }
        PointerAt(input, to, TouchPhase::Ended);
        input.InjectMouseButton(0, false);
        host.RunFrames(1);
        return {};
    });
    runner.AddCommand("scroll", [&runner](const ScriptLine& l) -> std::string {
        double delta = 0, x = 0, y = 0;
        const bool ok =
            (l.words.size() == 2 || l.words.size() == 4) && ScriptRunner::ParseNumber(l.words[1], delta) &&
            (l.words.size() == 2 || (ScriptRunner::ParseNumber(l.words[2], x) && ScriptRunner::ParseNumber(l.words[3], y)));
        if (!ok) return "usage: scroll DELTA [X Y]";
        if (std::fabs(delta) > kMaxCoordinate || std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
            return OutOfRange("scroll");
        HeadlessHost& host = runner.host();
        InputSystem& input = *host.engine().input();
        if (l.words.size() == 4) input.InjectMouseMove({x, y});
        input.InjectScroll(static_cast<float>(delta));
        host.RunFrames(1);
        return {};
    });
}

}  // namespace gw
