#include "engine/platform/EnvFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gw {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

EnvFile EnvFile::Load(const std::string& path) {
    EnvFile failed;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        failed.error_ = "it is a directory";
        return failed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        failed.error_ = std::strerror(errno);
        return failed;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        failed.error_ = "reading it failed";
        return failed;
    }
    EnvFile env = Parse(buffer.str());
    env.loaded_ = true;
    return env;
}

EnvFile EnvFile::Parse(std::string_view text) {
    EnvFile env;
    env.loaded_ = true;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t pos = 0;
    while (pos <= text.size()) {
        const auto end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.substr(0, 7) == "export ") line = Trim(line.substr(7));
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const auto key = Trim(line.substr(0, eq));
        auto value = Trim(line.substr(eq + 1));
        if (key.empty()) continue;
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        env.values_[std::string(key)] = std::string(value);
    }
    return env;
}

std::optional<std::string> EnvFile::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace gw
