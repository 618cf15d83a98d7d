#include "game/session/ApiCall.h"

namespace gushwell {

ApiOutcome ApiCall::Classify(const gw::HttpResult& result, bool handles440, bool handles401) {
    // A transport failure comes first, whatever status may be known.
    if (result.TransportFailed()) return ApiOutcome::TransportFailed;
    switch (result.status) {
        case 426:
            return ApiOutcome::ForceUpdate;
        case 503:
            return ApiOutcome::Maintenance;
        case 502:
            return ApiOutcome::ServerProblem;
        case 440:
            if (handles440) return ApiOutcome::AccountCollide;
            break;
        case 401:
            if (handles401) return ApiOutcome::Unauthorized;
            break;
        default:
            break;
    }
    return ApiOutcome::Reply;
}

}  // namespace gushwell
