#pragma once
// The environment file of deployment settings: KEY=VALUE lines, '#' comments
// and blank lines skipped, the first '=' splits (later ones belong to the
// value), CRLF line ends accepted, surrounding quotes on a value removed, a
// UTF-8 byte-order mark at the start skipped.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

class EnvFile {
public:
    // A missing or unreadable file, or a directory, has no keys: `loaded()`
    // is false and `error()` says why.
    static EnvFile Load(const std::string& path);
    static EnvFile Parse(std::string_view text);

    std::optional<std::string> Get(const std::string& key) const;
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    bool loaded() const { return loaded_; }
    const std::string& error() const { return error_; }
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
    std::string error_;
};

}  // namespace gw
