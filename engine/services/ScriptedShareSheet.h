#pragma once
// A share sheet for tests: keeps every request.
#include <vector>

#include "engine/services/ShareSheet.h"

namespace gw {

class ScriptedShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { requests_.push_back(request); }
    const std::vector<ShareRequest>& requests() const { return requests_; }

private:
    std::vector<ShareRequest> requests_;
};

}  // namespace gw
