#pragma once
// Starts the desktop's opener program with the address as its one argument,
// without a shell, so no character of the address is ever interpreted. The
// child is reaped on a later frame; a failing opener is reported in the log
// and to the caller.
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/app/UrlOpener.h"

namespace gw {

class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(std::string program = "xdg-open");
    ~SystemUrlOpener() override;

    void Poll() override;
    size_t runningCount() const { return children_.size(); }

protected:
    bool Launch(const std::string& url, Finished finished) override;

private:
    struct Child {
        pid_t pid;
        Finished finished;
    };
    std::string program_;
    std::vector<Child> children_;
};

}  // namespace gw
