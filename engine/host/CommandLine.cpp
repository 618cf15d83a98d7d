/*
 * Turns the program's arguments into a CommandLine value, stopping at the first one it cannot
 * accept and leaving the reason in error. The defaults are filled in after the loop, so the paths
 * are set even when error is too, and a caller has to look at error and help itself.
 */
#include "engine/host/CommandLine.h"

#include <cstdlib>

namespace gw {

CommandLine CommandLine::Parse(int argc, const char* const* argv, const std::string& product) {
    CommandLine cl;
    // Moves the loop's own index, taken by reference, past the value so that it is not read as an
    // option next. The value is not inspected, which lets `--script -` through.
    auto value = [&](int& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            cl.error = flag + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc && cl.error.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--trace") {
            cl.trace = true;
        } else if (arg == "--scripted-services") {
            cl.scriptedServices = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--data-dir") {
            if (auto v = value(i, arg)) cl.dataDir = *v;
        } else if (arg == "--env") {
            if (auto v = value(i, arg)) {
                cl.envFile = *v;
                cl.envGiven = true;
            }
        } else if (arg == "--script") {
            if (auto v = value(i, arg)) cl.script = *v;
        } else if (arg == "--link") {
            if (auto v = value(i, arg)) cl.link = *v;
        } else if (arg == "--pref") {
            if (auto v = value(i, arg)) {
                // Only the first '=' splits: `a=b=c` gives key `a` and value `b=c`, and `a=` an
                // empty value. An empty key is refused. Repeated keys are all kept, in order.
                const auto eq = v->find('=');
                if (eq == std::string::npos || eq == 0)
                    cl.error = "--pref takes KEY=VALUE";
                else
                    cl.prefs.emplace_back(v->substr(0, eq), v->substr(eq + 1));
            }
        } else {
            cl.error = "unknown option '" + arg + "'";
        }
    }
    // Testing for empty rather than for the flag means that `--data-dir ""` also gets the default.
    if (cl.dataDir.empty()) cl.dataDir = DefaultDataDir(product);
    if (cl.envFile.empty()) cl.envFile = ".env";
    return cl;
}

std::string CommandLine::Usage(const std::string& product) {
    return "usage: " + product + " [--headless] [--data-dir DIR] [--env FILE] [--pref KEY=VALUE]... "
           "[--script FILE|-] [--link URL] [--trace] [--scripted-services]\n";
}

std::string CommandLine::DefaultDataDir(const std::string& product) {
    // A variable that is set but empty counts as unset, else the path would start at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + product;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + product;
    return product + "-data";
}

}  // namespace gw
