#include "engine/services/DesktopGoogleSignInClient.h"

#include <utility>

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/media/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonNode.h"
#include "engine/root/Engine.h"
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

void DesktopGoogleSignInClient::Refuse(Callback callback, GoogleSignInStatus status, std::string message) {
    Log::Warning(kLog + message);
    queue_.Post([callback = std::move(callback), status, message = std::move(message)] {
        if (callback) callback(GoogleSignInResult::Failed({{status, message}}));
    });
}

void DesktopGoogleSignInClient::Fail(GoogleSignInStatus status, const std::string& message) {
    Log::Warning(kLog + message);
    Finish(GoogleSignInResult::Failed({{status, message}}));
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
        Refuse(std::move(onFinished), GoogleSignInStatus::DeveloperError,
               "no OAuth web client id is set (GOOGLE_WEB_CLIENT_ID)");
        return;
    }
    // A new sign-in takes over from one still waiting: the player started again.
    if (pending_) Finish(GoogleSignInResult::Cancelled());

    pending_ = std::make_shared<Pending>();
    Pending& p = *pending_;
    p.callback = std::move(onFinished);
    p.configuration = *configuration_;
    p.settings = Settings();
    const std::string state = Pkce::RandomText();
    p.verifier = Pkce::RandomText();
    if (state.empty() || p.verifier.empty()) return Fail(GoogleSignInStatus::InternalError, "no random source");
    p.loopback = std::make_unique<LoopbackRedirect>(state);
    if (!p.loopback->Listen()) return Fail(GoogleSignInStatus::InternalError, p.loopback->error());
    AppServices* app = AppServices::Find();
    if (!app) return Fail(GoogleSignInStatus::ApiNotConnected, "no browser opener");
    p.redirectUri = p.loopback->redirectUri();
    p.deadline = Time::realtimeSinceStartup() + kAnswerSeconds;
    const std::string address = Url::WithQuery(p.settings.googleAuthUrl,
                                               {{"client_id", p.configuration.webClientId},
                                                {"redirect_uri", p.redirectUri},
                                                {"response_type", "code"},
                                                {"scope", kScopes},
                                                {"state", state},
                                                {"code_challenge", Pkce::ChallengeS256(p.verifier)},
                                                {"code_challenge_method", "S256"},
                                                {"prompt", "select_account"}});
    // The opener says later whether a browser came up; the pending sign-in
    // it speaks of may be over by then.
    std::weak_ptr<Pending> watched = pending_;
    const bool handed = app->OpenURL(address, [this, watched](bool opened) {
        if (auto was = watched.lock(); was && was == pending_ && !opened)
            Fail(GoogleSignInStatus::ApiNotConnected, "the browser could not be opened");
    });
    if (!handed) return Fail(GoogleSignInStatus::ApiNotConnected, "the browser could not be opened");
    Log::Info(kLog + std::string("continue in the browser; its answer comes back to 127.0.0.1:") +
              std::to_string(p.loopback->port()));
}

void DesktopGoogleSignInClient::SignInSilently(Callback onFinished) {
    if (!configuration_ || configuration_->webClientId.empty()) {
        Refuse(std::move(onFinished), GoogleSignInStatus::DeveloperError,
               "no OAuth web client id is set (GOOGLE_WEB_CLIENT_ID)");
        return;
    }
    // A minute's margin: a token about to run out is no sign-in.
    if (!account_ || account_->expiresAtMs - NowMs() < 60000) {
        account_.reset();
        Refuse(std::move(onFinished), GoogleSignInStatus::Error, "no Google account is signed in; sign in first");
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
    const double now = Time::realtimeSinceStartup();
    if (auto query = p.loopback->Poll(now)) {
        Answered(*query);
        return;
    }
    if (now >= p.deadline)
        Fail(GoogleSignInStatus::Timeout, "no answer from the browser in " + std::to_string(int(kAnswerSeconds)) + " s");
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
        Fail(IsSetupError(*error) ? GoogleSignInStatus::DeveloperError : GoogleSignInStatus::InternalError,
             "the provider answered " + what);
        return;
    }
    const std::string* code = Url::Find(query, "code");
    auto* http = Engine::Current().GetSystem<HttpClient>();
    if (!code || code->empty() || !http) return Fail(GoogleSignInStatus::InternalError, "the answer holds no code");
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
    if (result.TransportFailed())
        return Fail(GoogleSignInStatus::NetworkError, "cannot reach the token address: " + result.errorText);
    // The reply carries the tokens: never logged, only its error code.
    const JsonParseResult parsed = JsonNode::Parse(result.body);
    const JsonNode reply = parsed.IsObject() ? parsed.root : JsonNode::EmptyObject();
    if (!result.Succeeded()) {
        const std::string error = reply["error"].AsString();
        const std::string what = "the token address refused the code (HTTP " + std::to_string(result.status) +
                                 (error.empty() ? "" : ", " + EscapeControlCharacters(error)) + ")";
        return Fail(IsSetupError(error) ? GoogleSignInStatus::DeveloperError : GoogleSignInStatus::InternalError, what);
    }
    const std::string idToken = reply["id_token"].AsString();
    if (idToken.empty()) return Fail(GoogleSignInStatus::InternalError, "the token reply holds no ID token");
    const JsonNode claims = Claims(idToken);
    Account account;
    account.user = {claims["sub"].AsString(), claims["email"].AsString(), claims["name"].AsString(), idToken};
    const int64_t expires = claims["exp"].AsInt64();
    account.expiresAtMs = expires > 0 ? expires * 1000 : NowMs() + reply["expires_in"].AsInt64() * 1000;
    account_ = account;
    // What the configuration asked for.
    GoogleSignInUser user = account.user;
    if (!pending_->configuration.requestEmail) user.email.clear();
    if (!pending_->configuration.requestIdToken) user.idToken.clear();
    Log::Info(kLog + std::string("signed in"));
    Finish(GoogleSignInResult::Completed(std::move(user)));
}

}  // namespace gw
