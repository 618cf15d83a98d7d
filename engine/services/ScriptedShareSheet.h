#pragma once
// A share sheet for tests: keeps every request.
#include <vector>

#include "engine/core/Trace.h"
#include "engine/services/ShareSheet.h"

namespace gw {

class ScriptedShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override {
        requests_.push_back(request);
        Trace::Emit("share");
    }
    const std::vector<ShareRequest>& requests() const { return requests_; }

private:
    std::vector<ShareRequest> requests_;
};

}  // namespace gw
