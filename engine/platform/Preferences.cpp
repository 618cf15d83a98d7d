#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gw {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& data) {
    size_t off = 0;
    while (off < data.size()) {
        const ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xc2 && c <= 0xdf) {
            extra = 1;
            code = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            extra = 2;
            code = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10ffff)) ||
            (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string NumberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

}  // namespace

bool Preferences::Open(const std::string& path) {
    path_ = path;
    values_ = nlohmann::json::object();
    dirty_ = false;
    std::error_code ec;
    const fs::path p(path);
    if (p.has_parent_path()) {
        fs::create_directories(p.parent_path(), ec);
        ::chmod(p.parent_path().c_str(), 0700);
    }
    // A temporary left by an interrupted write never replaced the real file.
    fs::remove(path + ".tmp", ec);
    if (!fs::exists(p, ec)) return true;

    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = nlohmann::json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        ::chmod(path.c_str(), 0600);
        return true;
    }
    const std::string aside = path + ".damaged";
    fs::rename(p, aside, ec);
    Log::Warning("the preferences file was damaged; it was kept aside as " + aside + " and preferences start empty");
    return false;
}

const nlohmann::json* Preferences::Lookup(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void Preferences::Put(const std::string& key, nlohmann::json value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto* v = Lookup(key);
    if (!v) return fallback;
    if (v->is_number_integer()) {
        const auto i = v->get<long long>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int>(i);
        return fallback;
    }
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        int out = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && ptr == s.data() + s.size()) return out;
    }
    return fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const auto* v = Lookup(key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<float>();
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        float out = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && ptr == s.data() + s.size()) return out;
    }
    return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto* v = Lookup(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number()) return NumberText(v->get<double>());
    return fallback;
}

bool Preferences::HasKey(const std::string& key) const { return Lookup(key) != nullptr; }
void Preferences::SetInt(const std::string& key, int value) { Put(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Put(key, static_cast<double>(value)); }
bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
        Log::Error("preference \"" + EscapeControlCharacters(key) + "\" not set: the text is not valid UTF-8");
        return false;
    }
    Put(key, value);
    return true;
}

void Preferences::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool Preferences::Save() {
    dirty_ = false;
    if (path_.empty()) return true;
    const std::string tmp = path_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error(std::string("preferences could not be written: ") + std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0600);
    const bool ok = WriteAll(fd, values_.dump(2)) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
        Log::Error(std::string("preferences could not be written: ") + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

void Preferences::RegisterSecret(const std::string& key, std::vector<std::string> publicValues) {
    secrets_[key] = std::set<std::string>(publicValues.begin(), publicValues.end());
}

std::string Preferences::Describe(const std::string& key) const {
    const auto* v = Lookup(key);
    if (!v) return "(absent)";
    std::string text = GetString(key);
    if (auto it = secrets_.find(key); it != secrets_.end() && !it->second.count(text)) return "(set)";
    return text;
}

namespace {
Preferences& Store() { return Engine::Current().preferences(); }
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) { return Store().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(const std::string& key, float fallback) { return Store().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return Store().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace gw
