#include "engine/services/DesktopGoogleSignInClient.h"

namespace gw {

void DesktopGoogleSignInClient::Refuse(Callback onFinished) {
    queue_.Post([onFinished = std::move(onFinished)] {
        if (onFinished)
            onFinished(GoogleSignInResult::Failed({{GoogleSignInStatus::ApiNotConnected, kUnavailable}}));
    });
}

}  // namespace gw
