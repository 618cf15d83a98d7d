#pragma once
// The one folder a fuzz target writes in: made afresh under $TMPDIR (else
// /tmp) the first time it is asked for, emptied before each input, removed
// when the target exits.
#include <string>

namespace gw::fuzz {

class FuzzFolder {
public:
    static FuzzFolder& Get();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Removes everything inside it; a link is removed, never followed.
    void Clear();

private:
    FuzzFolder();
    std::string path_;
};

}  // namespace gw::fuzz
