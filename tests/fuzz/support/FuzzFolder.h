#pragma once
// The one folder a fuzz target writes in: made under $TMPDIR (else /tmp) the
// first time it is asked for, emptied for each input, removed when the
// target exits.
#include <string>

namespace gw::fuzz {

class FuzzFolder {
public:
    // The target's folder, emptied: a link in it is removed, never followed.
    static const FuzzFolder& Fresh();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    FuzzFolder();
    std::string path_;
};

}  // namespace gw::fuzz
