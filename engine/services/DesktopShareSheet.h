#pragma once
// The share sheet of a desktop build: there is no system share sheet, so a
// request is kept and logged (its chooser title and subject; the shared text
// stays out of the log).
#include <vector>

#include "engine/services/ShareSheet.h"

namespace gw {

class DesktopShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override;
    const std::vector<ShareRequest>& requests() const { return requests_; }

private:
    std::vector<ShareRequest> requests_;
};

}  // namespace gw
