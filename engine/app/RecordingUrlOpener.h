#pragma once
// Keeps the addresses it is asked to open; the headless host and tests use it
// so that no browser starts. It cannot tell whether anything was shown.
#include <string>
#include <vector>

#include "engine/app/UrlOpener.h"

namespace gw {

class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& urls() const { return urls_; }

protected:
    bool Launch(const std::string& url, Finished) override {
        urls_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> urls_;
};

}  // namespace gw
