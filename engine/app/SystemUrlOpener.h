#pragma once
// Starts the desktop's opener program with the address as its one argument,
// without a shell, so no character of the address is ever interpreted. The
// child is reaped on a later frame; a failing opener is reported in the log.
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/app/UrlOpener.h"

namespace gw {

class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open");
    ~SystemUrlOpener() override;

    bool Open(const std::string& url) override;
    void Poll() override;
    size_t runningCount() const { return children_.size(); }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace gw
