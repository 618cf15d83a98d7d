#include "tests/fuzz/support/FuzzFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace gw::fuzz {
namespace fs = std::filesystem;

FuzzFolder& FuzzFolder::Get() {
    static FuzzFolder folder;
    return folder;
}

FuzzFolder::FuzzFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/gw-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make a folder of its own");
        std::abort();
    }
    path_ = pattern;
}

FuzzFolder::~FuzzFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void FuzzFolder::Clear() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path_, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace gw::fuzz
