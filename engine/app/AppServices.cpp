#include "engine/app/AppServices.h"

#include <openssl/rand.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/app/Digest.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/app/SystemUrlOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace gw {
namespace {

// Salts the machine id so that the id we send is ours alone: it cannot be
// matched with what other programs derive from the same machine id.
constexpr const char* kDeviceIdSalt = "gushwell:";
constexpr size_t kDeviceIdLength = 32;

bool IsHex(std::string_view text, size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    const auto end = line.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string{} : line.substr(0, end + 1);
}

std::string RandomId() {
    unsigned char bytes[kDeviceIdLength / 2];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += kDigits[b >> 4];
        id += kDigits[b & 0x0f];
    }
    return id;
}

// Temporary file, then rename, so that a crash never leaves half an id behind.
bool WriteAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) return false;
        out << text << '\n';
        out.flush();
        if (!out) return false;
    }
    ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) std::filesystem::remove(temporary, ec);
    return !ec;
}

}  // namespace

AppServices::AppServices(Engine& engine, AppServicesOptions options)
    : engine_(engine),
      machineIdPaths_(std::move(options.machineIdPaths)),
      opener_(std::move(options.urlOpener)),
      platform_(options.platform),
      absoluteUrl_(options.launchLink.value_or("")),
      qualityNames_(std::move(options.qualityNames)) {
    if (!opener_) {
        if (engine.options().headless)
            opener_ = std::make_unique<RecordingUrlOpener>();
        else
            opener_ = std::make_unique<SystemUrlOpener>();
    }
    if (qualityNames_.empty()) qualityNames_ = {"Default"};
    const int top = static_cast<int>(qualityNames_.size()) - 1;
    qualityLevel_ = options.qualityLevel < 0 || options.qualityLevel > top ? top : options.qualityLevel;
}

AppServices* AppServices::Find() {
    auto* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<AppServices>() : nullptr;
}

AppServices& AppServices::Get() {
    auto* services = Find();
    if (!services) {
        std::fprintf(stderr, "the application services are not installed (InstallAppServices)\n");
        std::abort();
    }
    return *services;
}

void AppServices::Poll() {
    opener_->Poll();
    deliveries_.Drain();
}

const std::string& AppServices::deviceUniqueIdentifier() {
    if (deviceId_.empty()) deviceId_ = ComputeDeviceId();
    return deviceId_;
}

std::string AppServices::ComputeDeviceId() const {
    for (const auto& path : machineIdPaths_) {
        // A machine id is 32 hexadecimal digits; "uninitialized" and empty
        // files (early boot, some containers) do not identify anything.
        std::string machineId = FirstLine(path);
        if (!IsHex(machineId, 32)) continue;
        std::transform(machineId.begin(), machineId.end(), machineId.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return Sha256Hex(kDeviceIdSalt + machineId).substr(0, kDeviceIdLength);
    }
    return StoredRandomId();
}

std::string AppServices::StoredRandomId() const {
    const std::string& dir = engine_.options().dataDir;
    if (dir.empty()) return RandomId();
    const std::string path = dir + "/device-id";
    if (std::string stored = FirstLine(path); IsHex(stored, kDeviceIdLength)) return stored;
    std::string id = RandomId();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!WriteAtomically(path, id)) Log::Warning("cannot keep the device id in " + path + "; it lasts this run only");
    return id;
}

bool AppServices::OpenURL(const std::string& url) {
    if (!Application::IsOpenableUrl(url)) {
        // The address itself is not logged: it came from elsewhere and may carry anything.
        Log::Warning("refused to open an address that is not http or https");
        return false;
    }
    Trace::EmitUrl(url);
    return opener_->Open(url);
}

void AppServices::SetClipboardText(std::string text) {
    Trace::Emit("clipboard", text);
    clipboard_ = std::move(text);
}

void AppServices::RaiseDeepLink(std::string url) {
    if (url.empty()) return;
    deliveries_.Post([this, url = std::move(url)] {
        absoluteUrl_ = url;
        deepLinkActivated_.Invoke(url);
    });
}

void AppServices::SetQualityLevel(int level) {
    qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames_.size()) - 1);
}

AppServices& InstallAppServices(Engine& engine, AppServicesOptions options) {
    if (auto* installed = engine.GetSystem<AppServices>()) return *installed;
    return *engine.AddSystem(std::make_unique<AppServices>(engine, std::move(options)));
}

}  // namespace gw
