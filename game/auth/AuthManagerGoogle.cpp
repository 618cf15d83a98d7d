// The last step of the login screen's Google sign-in: the game server's
// check of the Firebase ID token.
#include <utility>

#include "engine/platform/Preferences.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/CustomDebug.h"

namespace gushwell {

void AuthManager::HandOverToken(std::string token) {
    HandOffLoadingPanel();
    StartTask(VerifyToken(std::move(token)));
}

gw::Task AuthManager::VerifyToken(std::string token) {
    // The panel goes down however the check ends, the login scene unloading under it included.
    LoadingPanelHold panel(data.Get());
    if (!data) co_return;
    const std::shared_ptr<gw::HttpExchange> exchange =
        data->Send(gw::HttpMethod::Post, "auth/signin/oauth", {{"OAuthToken", token}}, HeaderSet::SignIn);
    if (exchange) co_await gw::WaitFor(exchange);
    const gw::HttpResult result = DatabaseManager::ResultOf(exchange);
    auto* session = data.Get();
    if (!session) co_return;
    if (ShowTransportPanels(*session, result, false)) {
        session->SignOutGoogle();
    } else {
        const gw::JsonParseResult parsed = gw::JsonNode::Parse(result.body);
        if (result.Succeeded() && parsed.IsObject()) {
            // Carries the tokens: never logged. Any status other than
            // "success" leaves the player here with no message.
            if (parsed.root["status"].AsString() == "success") session->SetUserData(parsed.root["data"]);
            gw::PlayerPrefs::SetInt(DatabaseManager::kIsGoogleKey, 1);
        } else {
            // An HTTP error, or a success that is no JSON object (a failure
            // with an empty message, and not logged: it may carry a token).
            if (!result.Succeeded()) CustomDebug::Log(ApiCall::LoggedBody(result.body));
            session->SetShowInformation(result.Succeeded() ? std::string() : parsed.root["message"].AsString());
            session->SignOutGoogle();
        }
    }
    panel.Hide();
}

}  // namespace gushwell
