/*
 * Reads a script line by line, splits each into words and hands it to the handler registered under
 * the first word. Handlers act on the host, usually by running frames, and return an error text
 * that is counted and printed without ending the run. The constructor registers the basic
 * commands; others are added through AddCommand before the script is run.
 */
#include "engine/host/ScriptRunner.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "engine/host/HeadlessHost.h"
#include "engine/host/TreeDump.h"
#include "engine/time/WallClock.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneRegistry.h"

namespace gw {
namespace {

// Thirty days of frames still fit the host's frame counter many times over.
constexpr double kMaxWaitSeconds = 30.0 * 24 * 3600;
// The largest 32-bit int, so a count within it survives the cast to int in the frames command.
constexpr double kMaxFrames = 2147483647.0;

}  // namespace

bool ScriptRunner::ParseNumber(const std::string& text, double& out) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the word, which refuses `5s`. The finite test is
    // needed because from_chars also reads `inf` and `nan`. On failure `out` keeps its old value.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string ScriptRunner::NumberText(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same value,
    // so 2592000.0 becomes `2592000`. A value too long for the buffer gives "?".
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("?");
}

ScriptRunner::ScriptRunner(HeadlessHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {
    AddCommand("wait", [this](const ScriptLine& l) -> std::string {
        double s = 0;
        if (l.words.size() != 2 || !ParseNumber(l.words[1], s)) return "usage: wait SECONDS";
        if (s < 0 || s > kMaxWaitSeconds)
            return "wait: SECONDS must be a number from 0 to " + NumberText(kMaxWaitSeconds);
        // RunFor rounds to whole frames: at a step of 1/60 second, `wait 0.01` is 0.6 of a frame
        // and runs one, while `wait 0.005` is 0.3 and runs none.
        host_.RunFor(s);
        return {};
    });
    AddCommand("frames", [this](const ScriptLine& l) -> std::string {
        double n = 0;
        if (l.words.size() != 2 || !ParseNumber(l.words[1], n)) return "usage: frames N";
        if (n < 0 || n > kMaxFrames || n != std::floor(n))
            return "frames: N must be a whole number from 0 to " + NumberText(kMaxFrames);
        host_.RunFrames(static_cast<int>(n));
        return {};
    });
    AddCommand("scene", [this](const ScriptLine& l) -> std::string {
        if (l.words.size() != 1) return "usage: scene";
        out_ << host_.engine().scenes().activeSceneName() << '\n';
        return {};
    });
    AddCommand("dump", [this](const ScriptLine& l) -> std::string {
        if (l.words.size() != 1) return "usage: dump";
        out_ << DumpTree(host_.engine());
        return {};
    });
    AddCommand("pref", [this](const ScriptLine& l) -> std::string {
        if (l.words.size() != 2) return "usage: pref KEY";
        out_ << l.words[1] << ' ' << host_.engine().preferences().Describe(l.words[1]) << '\n';
        return {};
    });
    AddCommand("clock", [this](const ScriptLine& l) -> std::string {
        if (l.words.size() != 1) return "usage: clock";
        const int64_t ms = host_.engine().wallClock().UtcNowMilliseconds();
        const int64_t whole = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        char fraction[8];
        // The padding keeps the zeros of the fraction: 5007 ms prints as 5.007, not 5.7.
        std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(ms - whole * 1000));
        out_ << "clock " << whole << fraction << '\n';
        return {};
    });
    AddCommand("quit", [this](const ScriptLine& l) -> std::string {
        if (l.words.size() != 1) return "usage: quit";
        // Stops the reading of lines, not the engine. The flag is not cleared again, so a later
        // Run on this runner returns 0 at once.
        quit_ = true;
        return {};
    });
}

void ScriptRunner::AddCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

// A quote opens a quoted word only at the word's start: `a"b c"` splits into `a"b` and `c"`. A
// pair of quotes gives an empty word, which handlers must expect, and there is no escape for a
// quote inside one.
std::vector<std::string> ScriptRunner::SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        std::string word;
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') word += text[i++];
            // Steps over the closing quote. If there was none, the word ran to the end of the text
            // and the outer loop ends.
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

int ScriptRunner::RunFile(const std::string& path, std::istream& standardInput, std::string& error) {
    if (path == "-") return Run(standardInput);
    std::error_code ec;
    // Checked first because on some platforms a directory opens as a stream and fails only when
    // read. The error code keeps the check from throwing; a missing path goes on to the open
    // below, which reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read script " + path + ": it is a directory";
        return -1;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path + ": " + std::strerror(errno);
        return -1;
    }
    const int failures = Run(in);
    // The normal end of a file does not set bad, only a real read error does. The commands read
    // before it have already run, but their failure count gives way to -1.
    if (in.bad()) {
        error = "reading script " + path + " failed part way";
        return -1;
    }
    return failures;
}

int ScriptRunner::Run(std::istream& in) {
    int failures = 0;
    std::string text;
    int number = 0;
    // The quit checks come before getline, so no further line is taken from the input once a quit
    // is asked for.
    while (!quit_ && !host_.engine().quitRequested() && std::getline(in, text)) {
        ++number;
        // Scripts with Windows line ends would otherwise carry a carriage return in their last
        // word.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        ScriptLine line;
        line.number = number;
        line.words = SplitWords(text);
        // A first word of `""` is empty; index 0 then reads the string's terminator, so the line
        // goes on to be reported as an unknown command.
        if (line.words.empty() || line.words[0][0] == '#') continue;
        // After an unquoted command, rest keeps the quotes and inner blanks that words loses: `x
        // "a b"  c` gives `"a b"  c`.
        const auto start = text.find(line.words[0]) + line.words[0].size();
        const auto restStart = text.find_first_not_of(" \t", start);
        line.rest = restStart == std::string::npos ? std::string{} : text.substr(restStart);
        auto it = commands_.find(line.words[0]);
        std::string error = it == commands_.end() ? "unknown command '" + line.words[0] + "'" : it->second(line);
        if (!error.empty()) {
            ++failures;
            err_ << "script line " << number << ": " << error << '\n';
        }
        // Whoever reads the output through a pipe sees one command's answer before the next
        // command runs.
        out_.flush();
    }
    return failures;
}

}  // namespace gw
