#pragma once
// A file of the user's data folder that only its owner may read, replaced
// whole so that a crash never leaves half of it behind: the text goes to a
// temporary next to it, created afresh (O_EXCL, O_NOFOLLOW: whatever was
// planted under that name is removed, never written through), owner-only,
// flushed to disk, then renamed over the file.
#include <string>
#include <string_view>

namespace gw {

class PrivateFile {
public:
    // Empty when the file now holds `text`; else why not (the system's
    // reason for the step that failed), the file as it was and no temporary left.
    static std::string Replace(const std::string& path, std::string_view text);
};

}  // namespace gw
