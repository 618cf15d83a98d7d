#include "engine/services/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace gw {

void DesktopShareSheet::Share(const ShareRequest& request) {
    requests_.push_back(request);
    Trace::Emit("share");
    Log::Info("share sheet \"" + request.chooserTitle + "\": \"" + request.subject + "\" (" +
              std::to_string(request.text.size()) + " bytes of " + request.type + ")");
}

}  // namespace gw
