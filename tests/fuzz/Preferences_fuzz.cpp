// The preferences file: any bytes as prefs.json. The store opens it without
// harm (a damaged file is kept aside whole and the store starts empty),
// every value reads as every type, what the file held survives a save and a
// reopen, and the real client starts on it and leaves it readable.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/host/HeadlessHost.h"
#include "engine/platform/Preferences.h"
#include "engine/text/DateFormat.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzClient.h"
#include "tests/fuzz/support/FuzzFolder.h"

using namespace gw::fuzz;
namespace fs = std::filesystem;

namespace {

// The login screen's first second: it reads the stored sign-in and settings.
constexpr int kClientFrames = 60;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = FuzzFolder::Fresh();
    const std::string dataDir = folder.File("data");
    const std::string file = dataDir + "/prefs.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    fs::create_directory(dataDir);
    std::ofstream(file, std::ios::binary) << text;

    gw::Preferences prefs;
    if (!prefs.Open(file)) {
        FuzzCheck(prefs.writable(), "a damaged file left the store unwritable");
        FuzzCheck(!fs::exists(file), "a damaged file stayed in place");
        FuzzCheck(ReadAll(file + ".damaged") == text, "a damaged file was not kept aside whole");
        return 0;
    }
    const auto held = nlohmann::json::parse(text);
    for (const auto& [key, value] : held.items()) {
        FuzzCheck(prefs.HasKey(key), "a key of the file is missing");
        (void)prefs.GetInt(key);
        (void)prefs.GetFloat(key);
        (void)prefs.Describe(key);
        // The field keeps the time the game was left as a stored date.
        if (const auto date = gw::DateFormat::Parse(prefs.GetString(key))) (void)date->ToUnixMilliseconds();
    }
    prefs.SetString("fuzz-added", "value");
    FuzzCheck(prefs.Save(), "the file could not be written");

    gw::Preferences reopened;
    FuzzCheck(reopened.Open(file), "a saved file does not read back");
    for (const auto& [key, value] : held.items())
        FuzzCheck(reopened.GetString(key) == prefs.GetString(key) && reopened.HasKey(key),
                  "a value changed through a save");
    FuzzCheck(reopened.GetString("fuzz-added") == "value", "a value set was lost");

    {
        FuzzClient client(dataDir, kClientFrames);
        client.host().RunFrames(kClientFrames);
    }
    gw::Preferences afterClient;
    FuzzCheck(afterClient.Open(file), "the client left the file unreadable");
    return 0;
}
