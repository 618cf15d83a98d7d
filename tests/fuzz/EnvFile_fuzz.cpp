// The environment file: any bytes as the file, read as the client reads it
// (from the file and from text alike) and by each reader of its settings.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/platform/EnvFile.h"
#include "engine/services/SignInSettings.h"
#include "game/session/DeploymentSettings.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzFolder.h"

using namespace gw::fuzz;

namespace {

constexpr const char* kKeys[] = {"API_HOST",         "API_WSS",           "API_BEARER",           "API_SALT",
                                 "SITE_URL",         "GOOGLE_WEB_CLIENT_ID", "GOOGLE_CLIENT_SECRET", "FIREBASE_API_KEY",
                                 "GOOGLE_AUTH_URL",  "GOOGLE_TOKEN_URL",  "FIREBASE_AUTH_URL",    "FIREBASE_TOKEN_URL"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = FuzzFolder::Fresh();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = folder.File(".env");
    std::ofstream(path, std::ios::binary) << text;

    const auto parsed = gw::EnvFile::Parse(text);
    const auto loaded = gw::EnvFile::Load(path);
    FuzzCheck(loaded.loaded(), "a readable file did not load");
    FuzzCheck(loaded.size() == parsed.size(), "the file and its text hold different keys");
    for (const char* key : kKeys) {
        FuzzCheck(loaded.Get(key) == parsed.Get(key), "the file and its text hold different values");
        const auto value = loaded.Get(key);
        if (!value) continue;
        FuzzCheck(value->find('\n') == std::string::npos, "a value runs over its line");
        // What the start-up log line and the requests make of an address.
        (void)gw::EscapeControlCharacters(gw::Url::MaskPassword(*value));
        (void)gw::Url::Redacted(*value);
        (void)gw::Url::Join(*value, "user/get");
    }
    (void)gushwell::DeploymentSettings::FromFile(path);
    (void)gw::SignInSettings::FromEnvFile(path);
    return 0;
}
