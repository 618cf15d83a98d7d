#pragma once
// Hands an already validated http or https address to something that shows it
// (the system opener, or a record of what would have been opened).
#include <string>

namespace gw {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false when the address could not be handed over.
    virtual bool Open(const std::string& url) = 0;
    // Called once a frame on the main thread.
    virtual void Poll() {}
};

}  // namespace gw
