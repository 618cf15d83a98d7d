// The login screen's Google sign-in: Google account, Firebase credential
// sign-in and ID token, and the game server's check of that token.
#include <utility>

#include "engine/platform/Preferences.h"
#include "game/auth/AuthManager.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SoundManager.h"

namespace gushwell {

void AuthManager::SignInWithGoogle() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    OnSignIn();
}

void AuthManager::OnSignIn() {
    if (auto* session = data.Get()) session->ShowLoadingPanel();
    StartTask(WaitGoogleSignIn(GoogleSignInChain::Variant::Interactive));
}

void AuthManager::OnSignInSilently() { StartTask(WaitGoogleSignIn(GoogleSignInChain::Variant::Silent)); }

void AuthManager::OnGamesSignIn() { StartTask(WaitGoogleSignIn(GoogleSignInChain::Variant::Games)); }

void AuthManager::OnDisconnect() { GoogleSignInChain::Disconnect(); }

gw::Task AuthManager::WaitGoogleSignIn(GoogleSignInChain::Variant variant) {
    const std::shared_ptr<const GoogleSignInChain::ResultOperation> signIn =
        GoogleSignInChain::Start(configuration, variant);
    co_await gw::WaitFor(signIn);
    OnAuthenticationFinished(signIn->result());
}

void AuthManager::OnAuthenticationFinished(const gw::GoogleSignInResult& task) {
    std::optional<std::string> idToken = GoogleSignInChain::Evaluate(data.Get(), task, this);
    if (idToken) StartTask(SignInWithGoogleOnFirebase(std::move(*idToken)));
}

gw::Task AuthManager::SignInWithGoogleOnFirebase(std::string _idToken) {
    std::optional<std::string> token;
    co_await GoogleSignInChain::FirebaseSteps(data, std::move(_idToken), &token);
    if (token) StartTask(VerifyToken(std::move(*token)));
}

gw::Task AuthManager::VerifyToken(std::string token) {
    if (!data) co_return;
    const std::shared_ptr<gw::HttpExchange> exchange =
        data->Send(gw::HttpMethod::Post, "auth/signin/oauth", {{"OAuthToken", token}}, HeaderSet::SignIn);
    if (exchange) co_await gw::WaitFor(exchange);
    const gw::HttpResult result = DatabaseManager::ResultOf(exchange);
    auto* session = data.Get();
    if (!session) co_return;
    if (ShowTransportPanels(*session, result, false)) {
        GoogleSignInChain::SignOutGoogle();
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
            if (!result.Succeeded()) CustomDebug::Log(result.body);
            session->SetShowInformation(result.Succeeded() ? std::string() : parsed.root["message"].AsString());
            GoogleSignInChain::SignOutGoogle();
        }
    }
    session->HideLoadingPanel();
}

}  // namespace gushwell
