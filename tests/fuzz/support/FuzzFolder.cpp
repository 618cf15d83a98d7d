/*
 * Keeps one static folder for the process; each Fresh call clears its contents and leaves the
 * folder itself in place.
 */
#include "tests/fuzz/support/FuzzFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

namespace gw::fuzz {
namespace fs = std::filesystem;

const FuzzFolder& FuzzFolder::Fresh() {
    static FuzzFolder folder;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.path_, ec)) fs::remove_all(entry.path(), ec);
    return folder;
}

FuzzFolder::FuzzFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X in this buffer, so afterwards
    // it holds the real path.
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

}  // namespace gw::fuzz
