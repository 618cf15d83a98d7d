#include "engine/services/GoogleSignInClient.h"

#include "engine/services/PlatformServices.h"

namespace gw {

const char* GoogleSignInStatusName(GoogleSignInStatus status) {
    switch (status) {
        case GoogleSignInStatus::SuccessCached: return "SuccessCached";
        case GoogleSignInStatus::Success: return "Success";
        case GoogleSignInStatus::ApiNotConnected: return "ApiNotConnected";
        case GoogleSignInStatus::Canceled: return "Canceled";
        case GoogleSignInStatus::Interrupted: return "Interrupted";
        case GoogleSignInStatus::InvalidAccount: return "InvalidAccount";
        case GoogleSignInStatus::Timeout: return "Timeout";
        case GoogleSignInStatus::DeveloperError: return "DeveloperError";
        case GoogleSignInStatus::InternalError: return "InternalError";
        case GoogleSignInStatus::NetworkError: return "NetworkError";
        case GoogleSignInStatus::Error: return "Error";
    }
    return "Error";
}

GoogleSignInClient& GoogleSignInClient::DefaultInstance() { return PlatformServices::Get().googleSignIn(); }

}  // namespace gw
