#pragma once
// The client's command line, for the program named `product`:
//   PRODUCT [--headless] [--data-dir DIR] [--env FILE] [--pref KEY=VALUE]...
//            [--script FILE|-] [--link URL] [--trace] [--scripted-services]
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw {

struct CommandLine {
    bool headless = false;
    bool help = false;
    // One line on standard output per side effect (gw::Trace).
    bool trace = false;
    // The scripted stand-ins of the outside services, answered by script commands.
    bool scriptedServices = false;
    // --env was given (else the default ".env" is tried quietly).
    bool envGiven = false;
    std::string dataDir;
    std::string envFile;
    std::vector<std::pair<std::string, std::string>> prefs;
    std::optional<std::string> script;
    std::optional<std::string> link;
    std::string error;  // empty when the line was understood

    static CommandLine Parse(int argc, const char* const* argv, const std::string& product);
    static std::string Usage(const std::string& product);
    // $XDG_DATA_HOME/PRODUCT, else ~/.local/share/PRODUCT, else ./PRODUCT-data.
    static std::string DefaultDataDir(const std::string& product);
};

}  // namespace gw
