#pragma once
// Keeps the addresses it is asked to open; the headless host and tests use it
// so that no browser starts.
#include <string>
#include <vector>

#include "engine/app/UrlOpener.h"

namespace gw {

class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        urls_.push_back(url);
        return true;
    }
    const std::vector<std::string>& urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
};

}  // namespace gw
