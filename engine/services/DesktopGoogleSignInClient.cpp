#include "engine/services/DesktopGoogleSignInClient.h"

#include <utility>

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonNode.h"
#include "engine/services/LoopbackRedirect.h"
#include "engine/services/Pkce.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace gw {
namespace {

constexpr const char* kLog = "Google sign-in: ";

int64_t NowMs() { return Engine::Current().wallClock().UtcNowMilliseconds(); }

// The claims of an ID token (its middle part). Its signature is for the
// services that trust it (Firebase checks it); the client only reads who
// signed in.
JsonNode Claims(const std::string& idToken) {
    const size_t first = idToken.find('.');
    const size_t second = first == std::string::npos ? first : idToken.find('.', first + 1);
    if (second == std::string::npos) return JsonNode::EmptyObject();
    const auto bytes = Base64::DecodeUrl(std::string_view(idToken).substr(first + 1, second - first - 1));
    if (!bytes) return JsonNode::EmptyObject();
    const JsonParseResult parsed = JsonNode::Parse(std::string(bytes->begin(), bytes->end()));
    return parsed.IsObject() ? parsed.root : JsonNode::EmptyObject();
}

// The provider's errors that say the game's client is set up wrong.
bool IsSetupError(const std::string& error) {
    return error == "invalid_client" || error == "unauthorized_client" || error == "invalid_request" ||
           error == "redirect_uri_mismatch" || error == "unsupported_response_type" || error == "invalid_scope";
}

}  // namespace

struct DesktopGoogleSignInClient::Pending {
    Callback callback;
    GoogleSignInConfiguration configuration;
    SignInSettings settings;
    std::unique_ptr<LoopbackRedirect> loopback;
    std::string redirectUri;
    std::string verifier;
    double deadline = 0;
    bool browserFailed = false;
    std::shared_ptr<HttpExchange> exchange;
};

DesktopGoogleSignInClient::DesktopGoogleSignInClient() = default;
DesktopGoogleSignInClient::DesktopGoogleSignInClient(SignInSettings settings) : fixedSettings_(std::move(settings)) {}
DesktopGoogleSignInClient::~DesktopGoogleSignInClient() = default;

SignInSettings DesktopGoogleSignInClient::Settings() const {
    return fixedSettings_ ? *fixedSettings_ : SignInSettings::Current();
}

uint16_t DesktopGoogleSignInClient::loopbackPort() const {
    return pending_ && pending_->loopback ? pending_->loopback->port() : 0;
}

void DesktopGoogleSignInClient::Fail(Callback callback, GoogleSignInStatus status, std::string message) {
    Log::Warning(kLog + message);
    queue_.Post([callback = std::move(callback), status, message = std::move(message)] {
        if (callback) callback(GoogleSignInResult::Failed({{status, message}}));
    });
}

void DesktopGoogleSignInClient::Finish(GoogleSignInResult result) {
    if (!pending_) return;
    Callback callback = std::move(pending_->callback);
    pending_.reset();  // the loopback port closes here
    queue_.Post([callback = std::move(callback), result = std::move(result)] {
        if (callback) callback(result);
    });
}

void DesktopGoogleSignInClient::SignIn(Callback onFinished) {
    if (!configuration_ || configuration_->webClientId.empty()) {
        Fail(std::move(onFinished), GoogleSignInStatus::DeveloperError,
             "no OAuth web client id is set (GOOGLE_WEB_CLIENT_ID)");
        return;
    }
    // A new sign-in takes over from one still waiting: the player started again.
    if (pending_) Finish(GoogleSignInResult::Cancelled());

    auto pending = std::make_shared<Pending>();
    pending->callback = std::move(onFinished);
    pending->configuration = *configuration_;
    pending->settings = Settings();
    const std::string state = Pkce::RandomText();
    pending->verifier = Pkce::RandomText();
    if (state.empty() || pending->verifier.empty()) {
        Fail(std::move(pending->callback), GoogleSignInStatus::InternalError, "no random source for the sign-in");
        return;
    }
    pending->loopback = std::make_unique<LoopbackRedirect>(state);
    if (!pending->loopback->Listen()) {
        Fail(std::move(pending->callback), GoogleSignInStatus::InternalError, pending->loopback->error());
        return;
    }
    AppServices* app = AppServices::Find();
    if (!app) {
        Fail(std::move(pending->callback), GoogleSignInStatus::ApiNotConnected, "no browser opener");
        return;
    }
    pending->redirectUri = pending->loopback->redirectUri();
    const std::string address = Url::WithQuery(pending->settings.googleAuthUrl,
                                               {{"client_id", pending->configuration.webClientId},
                                                {"redirect_uri", pending->redirectUri},
                                                {"response_type", "code"},
                                                {"scope", kScopes},
                                                {"state", state},
                                                {"code_challenge", Pkce::ChallengeS256(pending->verifier)},
                                                {"code_challenge_method", "S256"},
                                                {"prompt", "select_account"}});
    pending->deadline = Time::realtimeSinceStartup() + kAnswerSeconds;
    pending_ = pending;
    std::weak_ptr<Pending> watched = pending;
    const bool handed = app->OpenURL(address, [watched](bool opened) {
        if (auto p = watched.lock(); p && !opened) p->browserFailed = true;
    });
    if (!handed) {
        pending_.reset();
        Fail(std::move(pending->callback), GoogleSignInStatus::ApiNotConnected, "the browser could not be opened");
        return;
    }
    Log::Info(kLog + std::string("continue in the browser; its answer comes back to 127.0.0.1:") +
              std::to_string(pending->loopback->port()));
}

void DesktopGoogleSignInClient::SignInSilently(Callback onFinished) {
    if (!configuration_ || configuration_->webClientId.empty()) {
        Fail(std::move(onFinished), GoogleSignInStatus::DeveloperError,
             "no OAuth web client id is set (GOOGLE_WEB_CLIENT_ID)");
        return;
    }
    // A minute's margin: a token about to run out is no sign-in.
    if (!account_ || account_->expiresAtMs - NowMs() < 60000) {
        account_.reset();
        Fail(std::move(onFinished), GoogleSignInStatus::Error, "no Google account is signed in; sign in first");
        return;
    }
    queue_.Post([onFinished = std::move(onFinished), user = account_->user] {
        if (onFinished) onFinished(GoogleSignInResult::Completed(user));
    });
}

void DesktopGoogleSignInClient::SignOut() { account_.reset(); }

// Forgets the tokens as sign-out does; the provider keeps the game's grant
// until the player removes it in their account settings.
void DesktopGoogleSignInClient::Disconnect() { account_.reset(); }

void DesktopGoogleSignInClient::CancelSignIn() {
    if (!pending_) return;
    Log::Info(kLog + std::string("cancelled by the player"));
    Finish(GoogleSignInResult::Cancelled());
}

void DesktopGoogleSignInClient::Poll() {
    queue_.Drain();
    if (!pending_) return;
    Pending& p = *pending_;
    if (p.exchange) {
        if (p.exchange->IsDone()) Exchanged();
        return;
    }
    if (p.browserFailed) {
        Log::Warning(kLog + std::string("the browser could not be opened"));
        Finish(GoogleSignInResult::Failed({{GoogleSignInStatus::ApiNotConnected, "the browser could not be opened"}}));
        return;
    }
    const double now = Time::realtimeSinceStartup();
    if (auto query = p.loopback->Poll(now)) {
        Answered(*query);
        return;
    }
    if (now >= p.deadline) {
        Log::Warning(kLog + std::string("no answer from the browser in ") + std::to_string(int(kAnswerSeconds)) + " s");
        Finish(GoogleSignInResult::Failed({{GoogleSignInStatus::Timeout, "no answer from the browser in time"}}));
    }
}

void DesktopGoogleSignInClient::Answered(const NameValueList& query) {
    Pending& p = *pending_;
    p.loopback.reset();  // the one answer has come: the port closes
    if (const std::string* error = Url::Find(query, "error")) {
        // The provider's own words (not secret), kept to one safe line.
        const std::string what = EscapeControlCharacters(*error);
        if (*error == "access_denied") {
            Log::Info(kLog + std::string("refused on the provider's page"));
            Finish(GoogleSignInResult::Cancelled());
            return;
        }
        Log::Warning(kLog + std::string("the provider answered ") + what);
        Finish(GoogleSignInResult::Failed(
            {{IsSetupError(*error) ? GoogleSignInStatus::DeveloperError : GoogleSignInStatus::InternalError,
              "the provider answered " + what}}));
        return;
    }
    const std::string* code = Url::Find(query, "code");
    auto* http = Engine::Current().GetSystem<HttpClient>();
    if (!code || code->empty() || !http) {
        Log::Warning(kLog + std::string("the answer holds no code"));
        Finish(GoogleSignInResult::Failed({{GoogleSignInStatus::InternalError, "the answer holds no code"}}));
        return;
    }
    NameValueList form = {{"code", *code},
                          {"client_id", p.configuration.webClientId},
                          {"redirect_uri", p.redirectUri},
                          {"grant_type", "authorization_code"},
                          {"code_verifier", p.verifier}};
    if (!p.settings.googleClientSecret.empty()) form.emplace_back("client_secret", p.settings.googleClientSecret);
    p.exchange = http->Send(HttpRequest::Post(p.settings.googleTokenUrl, std::move(form), {{"Accept", "application/json"}}));
}

void DesktopGoogleSignInClient::Exchanged() {
    const HttpResult& result = pending_->exchange->Result();
    const bool wantToken = pending_->configuration.requestIdToken;
    if (result.TransportFailed()) {
        Log::Warning(kLog + std::string("cannot reach the token address: ") + result.errorText);
        Finish(GoogleSignInResult::Failed(
            {{GoogleSignInStatus::NetworkError, "cannot reach the token address: " + result.errorText}}));
        return;
    }
    // The reply carries the tokens: never logged, only its error code.
    const JsonParseResult parsed = JsonNode::Parse(result.body);
    const JsonNode reply = parsed.IsObject() ? parsed.root : JsonNode::EmptyObject();
    if (!result.Succeeded()) {
        const std::string error = reply["error"].AsString();
        const std::string what = "the token address refused the code (HTTP " + std::to_string(result.status) +
                                 (error.empty() ? "" : ", " + EscapeControlCharacters(error)) + ")";
        Log::Warning(kLog + what);
        Finish(GoogleSignInResult::Failed(
            {{IsSetupError(error) ? GoogleSignInStatus::DeveloperError : GoogleSignInStatus::InternalError, what}}));
        return;
    }
    const std::string idToken = reply["id_token"].AsString();
    if (idToken.empty()) {
        Log::Warning(kLog + std::string("the token reply holds no ID token"));
        Finish(GoogleSignInResult::Failed({{GoogleSignInStatus::InternalError, "the token reply holds no ID token"}}));
        return;
    }
    const JsonNode claims = Claims(idToken);
    GoogleSignInUser user;
    user.userId = claims["sub"].AsString();
    user.email = pending_->configuration.requestEmail ? claims["email"].AsString() : std::string();
    user.displayName = claims["name"].AsString();
    user.idToken = wantToken ? idToken : std::string();
    Account account{user, 0};
    const int64_t expires = claims["exp"].AsInt64();
    account.expiresAtMs = expires > 0 ? expires * 1000 : NowMs() + reply["expires_in"].AsInt64() * 1000;
    account.user.idToken = idToken;
    account_ = std::move(account);
    Log::Info(kLog + std::string("signed in"));
    Finish(GoogleSignInResult::Completed(std::move(user)));
}

}  // namespace gw
