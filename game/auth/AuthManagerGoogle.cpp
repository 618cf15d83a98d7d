// The last step of the login screen's Google sign-in: the game server's
// check of the Firebase ID token.
#include <utility>

#include "engine/platform/Preferences.h"
#include "game/auth/AuthManager.h"

namespace gushwell {

void AuthManager::HandOverToken(std::string token) {
    HandOffLoadingPanel();
    StartTask(VerifyToken(std::move(token)));
}

gw::Task AuthManager::VerifyToken(std::string token) {
    auto* session = data.Get();
    if (!session) co_return;
    // A success carries the tokens: never logged. A status other than
    // "success" leaves the player here with no message; a failure panel, an
    // HTTP error or a success that is no JSON object (an empty message) also
    // signs the Google account out.
    ApiCall call = SignInCall("auth/signin/oauth", {{"OAuthToken", token}}, HeaderSet::SignIn).Logs(ReplyLog::Failures);
    call.onSuccess = [session](const gw::JsonNode& reply) {
        if (IsSignedIn(reply)) session->SetUserData(reply["data"]);
        gw::PlayerPrefs::SetInt(DatabaseManager::kIsGoogleKey, 1);
    };
    call.onFailure = [session](const gw::JsonNode& reply) {
        session->SetShowInformation(reply["message"].AsString());
        session->SignOutGoogle();
    };
    call.onPanel = [session](ApiOutcome) { session->SignOutGoogle(); };
    co_await session->Request(std::move(call));
}

}  // namespace gushwell
