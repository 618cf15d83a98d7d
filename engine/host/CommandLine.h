#pragma once
// The client's command line:
//   gushwell [--headless] [--data-dir DIR] [--env FILE] [--pref KEY=VALUE]...
//            [--script FILE|-] [--link URL]
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw {

struct CommandLine {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::string envFile;
    std::vector<std::pair<std::string, std::string>> prefs;
    std::optional<std::string> script;
    std::optional<std::string> link;
    std::string error;  // empty when the line was understood

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
    // $XDG_DATA_HOME/gushwell, else ~/.local/share/gushwell, else ./gushwell-data.
    static std::string DefaultDataDir();
};

}  // namespace gw
