#include "engine/app/AppServices.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/app/Digest.h"
#include "engine/app/RecordingUrlOpener.h"
#include "engine/app/SystemUrlOpener.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/PrivateFile.h"
#include "engine/root/Engine.h"

namespace gw {
namespace {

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

// The first line of a file in the data folder, read without following a
// link planted there. Empty with `error` set when it cannot be read; empty
// and no error when there is no file.
std::string FirstLineNoFollow(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return {};
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
    } else {
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) error = std::strerror(errno);
        if (n > 0) text.assign(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    return text;
}

}  // namespace

AppServices::AppServices(Engine& engine, AppServicesOptions options)
    : engine_(engine),
      product_(std::move(options.product)),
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
        // Salted with the product's name, so that the id we send is ours alone:
        // it cannot be matched with what other programs derive from the same machine id.
        return Sha256Hex(product_ + ":" + machineId).substr(0, kDeviceIdLength);
    }
    return StoredRandomId();
}

std::string AppServices::StoredRandomId() const {
    const std::string& dir = engine_.options().dataDir;
    if (dir.empty()) return RandomId();
    const std::string path = dir + "/device-id";
    std::string readError;
    const std::string stored = FirstLineNoFollow(path, readError);
    if (IsHex(stored, kDeviceIdLength)) return stored;
    std::string id = RandomId();
    if (!readError.empty()) {
        // Not ours to replace: it stays as it is, and this run has an id of its own.
        Log::Error("the device id in " + path + " cannot be read (" + readError +
                   "); it is left untouched and this run uses a new id");
        return id;
    }
    if (!stored.empty()) Log::Warning("the device id in " + path + " was not one; a new id replaces it");
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        ::chmod(dir.c_str(), 0700);
    }
    if (const std::string error = PrivateFile::Replace(path, id + "\n"); !error.empty())
        Log::Error("the device id could not be kept in " + path + " (" + error +
                   "); this run uses a new id, and the next run will have another");
    return id;
}

bool AppServices::OpenURL(const std::string& url, UrlOpener::Finished finished) {
    if (!Application::IsOpenableUrl(url)) {
        // The address itself is not logged: it came from elsewhere and may carry anything.
        Log::Warning("refused to open an address that is not http or https");
        return false;
    }
    Trace::EmitUrl(url);
    return opener_->Open(url, std::move(finished));
}

void AppServices::SetClipboardText(std::string text, bool secret) {
    Trace::Emit("clipboard", secret ? std::string("(hidden)") : text);
    if (systemClipboard_) systemClipboard_(text);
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
