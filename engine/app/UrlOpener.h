#pragma once
// Hands an already validated address to something that shows it (the system
// opener, or a record of what would have been opened).
#include <functional>
#include <string>

namespace gw {

class UrlOpener {
public:
    // Told, on the main thread on a later frame, whether the address was
    // shown (the system opener: whether it exited with success). An opener
    // that cannot tell never calls it.
    using Finished = std::function<void(bool opened)>;

    virtual ~UrlOpener() = default;
    // Returns false when the address could not be handed over (then
    // `finished` is not called).
    bool Open(const std::string& url, Finished finished = {}) { return Launch(url, std::move(finished)); }
    // Called once a frame on the main thread.
    virtual void Poll() {}

protected:
    virtual bool Launch(const std::string& url, Finished finished) = 0;
};

}  // namespace gw
