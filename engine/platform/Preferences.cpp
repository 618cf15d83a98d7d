#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/PrivateFile.h"
#include "engine/root/Engine.h"

namespace gw {
namespace fs = std::filesystem;

namespace {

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

// Far deeper than any preferences file: a flat object of texts and numbers.
constexpr int kMaxDepth = 64;

// The deepest nesting of arrays and objects in JSON text, strings skipped;
// counted without recursion so that no file can exhaust the stack.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

std::string Reason(int error) { return std::strerror(error); }

// Creates each missing folder of `dir` owner-only; existing ones keep their mode.
bool CreateFolders(const fs::path& dir, std::string& error) {
    fs::path partial;
    for (const auto& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);  // whatever the umask left
        } else if (errno != EEXIST) {
            error = "cannot create " + partial.string() + ": " + Reason(errno);
            return false;
        }
    }
    return true;
}

// Moves `path` to the first free name of path.damaged, path.damaged-2, ...
// without replacing anything; returns the name, or empty with `error`.
std::string KeepAside(const std::string& path, std::string& error) {
    for (int n = 1; n < 1000; ++n) {
        // Built with append: g++ 12 warns falsely (-Wrestrict) on "-" + text here.
        std::string aside = path;
        aside.append(".damaged");
        if (n > 1) aside.append("-").append(std::to_string(n));
        // link fails when the name is taken, so no earlier copy is lost.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno != EEXIST) {
            error = Reason(errno);
            return {};
        }
    }
    error = "every name for it is taken";
    return {};
}

}  // namespace

bool Preferences::Open(const std::string& path) {
    path_ = path;
    values_ = nlohmann::json::object();
    dirty_ = false;
    writable_ = true;
    writeFailing_ = false;
    const fs::path p(path);
    if (p.has_parent_path()) {
        std::string error;
        if (!CreateFolders(p.parent_path(), error)) Log::Error("preferences: " + error);
    }
    // A temporary left by an interrupted write never replaced the real file
    // (unlink removes a planted link itself, never what it points to).
    ::unlink((path + ".tmp").c_str());

    // A file that cannot be read is left untouched and never written over.
    const auto unreadable = [&](const std::string& what) {
        writable_ = false;
        Log::Error("the preferences file " + path + " " + what +
                   "; it is left untouched, and preferences start empty and are not saved");
        return false;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        return unreadable("cannot be read (" + (errno == ELOOP ? std::string("it is a symbolic link") : Reason(errno)) +
                          ")");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return unreadable("is not a regular file");
    }
    std::string text;
    char buffer[65536];
    bool readFailed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            readFailed = true;
            break;
        }
    }
    if (readFailed) {
        const std::string why = Reason(errno);
        ::close(fd);
        return unreadable("cannot be read (" + why + ")");
    }

    std::string damage;
    if (NestingDepth(text) > kMaxDepth) {
        damage = "it is nested more than " + std::to_string(kMaxDepth) + " levels deep";
    } else {
        auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_object()) {
            values_ = std::move(parsed);
            ::fchmod(fd, 0600);
            ::close(fd);
            return true;
        }
        damage = parsed.is_discarded() ? "it is not JSON" : "it holds no JSON object";
    }
    ::close(fd);
    std::string error;
    const std::string aside = KeepAside(path, error);
    if (aside.empty()) {
        writable_ = false;
        Log::Warning("the preferences file " + path + " was damaged (" + damage + ") and could not be kept aside (" +
                     error + "); it is left in place, and preferences start empty and are not saved");
    } else {
        Log::Warning("the preferences file was damaged (" + damage + "); it was kept aside as " + aside +
                     " and preferences start empty");
    }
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
    // Past the range of int it is the fallback; an unsigned number read as
    // signed would wrap into it.
    if (v->is_number_unsigned()) {
        const auto u = v->get<unsigned long long>();
        return u <= INT32_MAX ? static_cast<int>(u) : fallback;
    }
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
    if (v->is_number()) {
        // Narrowing a number past the range of float is undefined.
        const double d = v->get<double>();
        return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
    }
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
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    // A file we could not read is never written over.
    if (!writable_) return false;
    std::string text;
    try {
        text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(std::string("preferences could not be written: ") + e.what());
        return false;
    }
    if (const std::string error = PrivateFile::Replace(path_, text); !error.empty()) {
        // The changes stay pending: the next frame's save tries again.
        dirty_ = true;
        if (!writeFailing_) Log::Error("preferences could not be written (" + error + "); trying again");
        writeFailing_ = true;
        return false;
    }
    dirty_ = false;
    if (writeFailing_) Log::Info("preferences written again");
    writeFailing_ = false;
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
