#include "engine/services/DesktopFirebaseAuth.h"

#include <functional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/MainThreadQueue.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/JsonNode.h"
#include "engine/root/Engine.h"
#include "engine/time/WallClock.h"

namespace gw {
namespace {

constexpr const char* kLog = "Firebase Authentication: ";
// What the identity toolkit is told the credential came back to; a native
// app has no page of its own, and the service only asks for a valid address.
constexpr const char* kRequestUri = "http://localhost";

int64_t NowMs() { return Engine::Current().wallClock().UtcNowMilliseconds(); }

// The service's own error text ("TOKEN_EXPIRED", "INVALID_IDP_RESPONSE : ..."),
// which holds no token, as one short safe line.
std::string ServiceError(const HttpResult& result) {
    if (result.TransportFailed()) return "cannot reach the service: " + result.errorText;
    const JsonParseResult parsed = JsonNode::Parse(result.body);
    std::string message = parsed.root["error"]["message"].AsString();
    if (message.empty()) message = parsed.root["error"].AsString();  // the secure-token address's form
    if (message.size() > 200) message.resize(200);
    return "HTTP " + std::to_string(result.status) + (message.empty() ? "" : ": " + EscapeControlCharacters(message));
}

struct Tokens {
    std::string idToken;
    std::string refreshToken;
    int64_t expiresAtMs = 0;
    bool signedOut = false;
};

// "3600" (the services send the lifetime as text) from now; an hour if absent.
int64_t ExpiryFrom(const JsonNode& expiresIn) {
    const int64_t seconds = expiresIn.AsInt64();
    return NowMs() + (seconds > 0 ? seconds : 3600) * 1000;
}

}  // namespace

struct DesktopFirebaseAuth::State : std::enable_shared_from_this<State> {
    std::optional<SignInSettings> fixedSettings;
    std::shared_ptr<FirebaseUser> currentUser;
    std::shared_ptr<Tokens> tokens;  // the current user's
    struct Request {
        std::shared_ptr<HttpExchange> exchange;
        std::function<void(const HttpResult&)> done;
        std::function<void()> cancel;
    };
    std::vector<Request> requests;
    MainThreadQueue queue;

    SignInSettings Settings() const { return fixedSettings ? *fixedSettings : SignInSettings::Current(); }

    // Sends `request`; `done` runs with its result in a later poll. False
    // (and nothing sent) without an HTTP client.
    bool Send(HttpRequest request, std::function<void(const HttpResult&)> done, std::function<void()> cancel) {
        auto* http = Engine::Current().GetSystem<HttpClient>();
        if (!http) return false;
        requests.push_back({http->Send(std::move(request)), std::move(done), std::move(cancel)});
        return true;
    }

    void Poll() {
        queue.Drain();
        std::vector<Request> finished;
        for (auto it = requests.begin(); it != requests.end();) {
            if (it->exchange->IsDone()) {
                finished.push_back(std::move(*it));
                it = requests.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& r : finished) r.done(r.exchange->Result());
    }
};

namespace {

class RestFirebaseUser : public FirebaseUser {
public:
    RestFirebaseUser(FirebaseUserInfo info, std::shared_ptr<Tokens> tokens,
                     std::weak_ptr<DesktopFirebaseAuth::State> state)
        : FirebaseUser(std::move(info)), tokens_(std::move(tokens)), state_(std::move(state)) {}

    std::shared_ptr<const TokenOperation> TokenAsync(bool forceRefresh) override {
        auto op = std::make_shared<TokenOperation>();
        auto state = state_.lock();
        if (!state) {
            op->Fail("the authentication client that signed this user in is gone");
            return op;
        }
        if (tokens_->signedOut) {
            state->queue.Post([op] { op->Fail("the user is signed out"); });
            return op;
        }
        if (!forceRefresh && tokens_->expiresAtMs - NowMs() > DesktopFirebaseAuth::kRefreshMarginMs) {
            state->queue.Post([op, token = tokens_->idToken] { op->Succeed(token); });
            return op;
        }
        const SignInSettings settings = state->Settings();
        if (settings.firebaseApiKey.empty()) {
            Log::Warning(kLog + std::string("no API key is set (FIREBASE_API_KEY)"));
            state->queue.Post([op] { op->Fail("no Firebase API key is set (FIREBASE_API_KEY)"); });
            return op;
        }
        auto tokens = tokens_;
        const bool sent = state->Send(
            HttpRequest::Post(Url::WithQuery(settings.firebaseTokenUrl, {{"key", settings.firebaseApiKey}}),
                              {{"grant_type", "refresh_token"}, {"refresh_token", tokens->refreshToken}}),
            [op, tokens](const HttpResult& result) {
                if (tokens->signedOut) {
                    op->Cancel();
                    return;
                }
                const JsonParseResult parsed = JsonNode::Parse(result.body);
                const std::string idToken = parsed.root["id_token"].AsString();
                if (!result.Succeeded() || idToken.empty()) {
                    op->Fail("the ID token could not be refreshed (" + ServiceError(result) + ")");
                    return;
                }
                tokens->idToken = idToken;
                if (const std::string refresh = parsed.root["refresh_token"].AsString(); !refresh.empty())
                    tokens->refreshToken = refresh;
                tokens->expiresAtMs = ExpiryFrom(parsed.root["expires_in"]);
                op->Succeed(idToken);
            },
            [op] { op->Cancel(); });
        if (!sent) state->queue.Post([op] { op->Fail("no HTTP client"); });
        return op;
    }

private:
    std::shared_ptr<Tokens> tokens_;
    std::weak_ptr<DesktopFirebaseAuth::State> state_;
};

}  // namespace

DesktopFirebaseAuth::DesktopFirebaseAuth() : state_(std::make_shared<State>()) {}
DesktopFirebaseAuth::DesktopFirebaseAuth(SignInSettings settings) : DesktopFirebaseAuth() {
    state_->fixedSettings = std::move(settings);
}
DesktopFirebaseAuth::~DesktopFirebaseAuth() = default;

std::shared_ptr<const FirebaseAuth::SignInOperation> DesktopFirebaseAuth::SignInWithCredentialAsync(
    const Credential& credential) {
    auto op = std::make_shared<SignInOperation>();
    const SignInSettings settings = state_->Settings();
    if (settings.firebaseApiKey.empty()) {
        Log::Warning(kLog + std::string("no API key is set (FIREBASE_API_KEY)"));
        state_->queue.Post([op] { op->Fail("no Firebase API key is set (FIREBASE_API_KEY)"); });
        return op;
    }
    NameValueList idp = {{"id_token", credential.idToken}, {"providerId", credential.provider}};
    if (!credential.accessToken.empty()) idp.emplace_back("access_token", credential.accessToken);
    const nlohmann::json body = {{"postBody", Url::EncodeForm(idp)},
                                 {"requestUri", kRequestUri},
                                 {"returnIdpCredential", true},
                                 {"returnSecureToken", true}};
    std::weak_ptr<State> weak = state_;
    const bool sent = state_->Send(
        HttpRequest::PostJson(
            Url::WithQuery(Url::Join(settings.firebaseAuthUrl, "accounts:signInWithIdp"), {{"key", settings.firebaseApiKey}}),
            body.dump()),
        [op, weak](const HttpResult& result) {
            auto state = weak.lock();
            // The reply carries the tokens: never logged.
            const JsonParseResult parsed = JsonNode::Parse(result.body);
            const JsonNode& reply = parsed.root;
            auto tokens = std::make_shared<Tokens>();
            tokens->idToken = reply["idToken"].AsString();
            tokens->refreshToken = reply["refreshToken"].AsString();
            FirebaseUserInfo info{reply["localId"].AsString(), reply["email"].AsString(),
                                  reply["displayName"].AsString()};
            if (!state || !result.Succeeded() || info.uid.empty() || tokens->idToken.empty() ||
                tokens->refreshToken.empty()) {
                const std::string why = result.Succeeded() ? "the reply holds no user" : ServiceError(result);
                Log::Warning(kLog + std::string("the sign-in failed (") + why + ")");
                op->Fail("the sign-in failed (" + why + ")");
                return;
            }
            tokens->expiresAtMs = ExpiryFrom(reply["expiresIn"]);
            if (state->tokens) state->tokens->signedOut = true;  // the user it replaces
            state->tokens = tokens;
            state->currentUser = std::make_shared<RestFirebaseUser>(std::move(info), tokens, weak);
            op->Succeed(state->currentUser);
        },
        [op] { op->Cancel(); });
    if (!sent) state_->queue.Post([op] { op->Fail("no HTTP client"); });
    return op;
}

std::shared_ptr<FirebaseUser> DesktopFirebaseAuth::CurrentUser() const { return state_->currentUser; }

void DesktopFirebaseAuth::SignOut() {
    if (state_->tokens) state_->tokens->signedOut = true;
    state_->tokens.reset();
    state_->currentUser.reset();
    // Requests under way end as cancelled; what they bring back is dropped.
    auto requests = std::move(state_->requests);
    state_->requests.clear();
    for (auto& r : requests) r.cancel();
}

void DesktopFirebaseAuth::Poll() {
    const auto state = state_;
    state->Poll();
}

}  // namespace gw
