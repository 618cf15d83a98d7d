#pragma once
// A sound asset as game logic sees it: a name and a length in seconds.
#include <string>

namespace gw {

class AudioClip {
public:
    // A negative or non-finite length counts as 0.
    AudioClip(std::string name, double lengthSeconds);

    const std::string& name() const { return name_; }
    double length() const { return length_; }

private:
    std::string name_;
    double length_;
};

}  // namespace gw
