#include "engine/blueprint/BuildContext.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace gw {
namespace {

std::vector<std::string>& Problems() {
    static std::vector<std::string> problems;
    return problems;
}

bool EndsWithPath(const std::string& path, std::string_view tail) {
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// What follows the path's last "/" (all of it when there is none).
std::string_view LastName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

GameObject* BuildContext::Find(std::string_view nameOrPath, const std::string& forWhat) {
    if (paths_.size() != objects_.size()) {
        paths_.clear();
        byLastName_.clear();
        for (size_t i = 0; i < objects_.size(); ++i) {
            paths_.push_back(objects_[i]->Path());
            byLastName_[std::string(LastName(paths_.back()))].push_back(i);
        }
    }
    GameObject* found = nullptr;
    size_t count = 0;
    // Only a path whose last name is the tail's last name can end with the tail.
    const auto named = byLastName_.find(std::string(LastName(nameOrPath)));
    if (!nameOrPath.empty() && named != byLastName_.end())
        for (const size_t i : named->second)
            if (!objects_[i]->IsDestroyed() && EndsWithPath(paths_[i], nameOrPath) && ++count == 1) found = objects_[i];
    if (count > 1)
        Problem(std::to_string(count) + " objects match '" + std::string(nameOrPath) + "' for " + forWhat +
                ": name more of the path");
    else if (!found)
        Problem("no object '" + std::string(nameOrPath) + "' for " + forWhat);
    return count > 1 ? nullptr : found;
}

void BuildContext::Problem(const std::string& text) {
    const std::string line = "Blueprint " + what_ + ": " + text;
    Log::Error(line);
    Problems().push_back(line);
}

void BuildContext::RunChecks() {
    auto checks = std::move(checks_);
    checks_.clear();
    for (const auto& check : checks) check(*this);
}

std::vector<std::string> BuildContext::TakeProblems() {
    auto taken = std::move(Problems());
    Problems().clear();
    return taken;
}

std::string BuildContext::TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace gw
