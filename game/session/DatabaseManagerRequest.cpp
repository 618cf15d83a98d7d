// The request frame every game call runs on: address, headers, the status
// tests in order, the 401 refresh-and-repeat, the reply and the tail.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Preferences.h"
#include "engine/root/Engine.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SoundManager.h"
#include "game/session/DatabaseManager.h"
#include "game/session/LoadingPanelHold.h"

namespace gushwell {

bool DatabaseManager::Front(const std::function<void()>& guestBehaviour) {
    if (isDemo()) {
        if (guestBehaviour) guestBehaviour();
        return false;
    }
    ShowLoadingPanel();
    return true;
}

gw::NameValueList DatabaseManager::Headers(HeaderSet set) const {
    // Each set in the order it goes on the wire.
    static const std::vector<std::string_view> kSession = {"Authorization",     "x-app-version", "x-device-id",
                                                           "x-device-platform", "x-device-type", "x-access-token",
                                                           "x-refresh-token"};
    static const std::vector<std::string_view> kTokenCall = {"Authorization",     "x-app-version", "x-device-id",
                                                             "x-device-platform", "x-device-type", "x-device-name",
                                                             "x-refresh-token"};
    static const std::vector<std::string_view> kSignIn = {"Authorization",     "x-app-version", "x-device-id",
                                                          "x-device-platform", "x-device-type", "x-device-name"};
    static const std::vector<std::string_view> kAnonymous = {"Authorization", "x-app-version", "x-device-id",
                                                             "x-device-platform", "x-device-type"};
    static const std::vector<std::string_view> kSignUp = {"Authorization", "x-app-version", "x-device-id",
                                                          "x-device-platform"};
    static const std::vector<std::string_view> kMinimal = {"Authorization", "x-app-version", "x-device-platform"};

    const std::vector<std::string_view>* names = &kSession;
    switch (set) {
        case HeaderSet::Session:
            names = &kSession;
            break;
        case HeaderSet::TokenCall:
            names = &kTokenCall;
            break;
        case HeaderSet::SignIn:
            names = &kSignIn;
            break;
        case HeaderSet::Anonymous:
            names = &kAnonymous;
            break;
        case HeaderSet::SignUp:
            names = &kSignUp;
            break;
        case HeaderSet::Minimal:
            names = &kMinimal;
            break;
    }

    gw::NameValueList headers;
    for (const std::string_view name : *names) {
        std::string value;
        if (name == "Authorization") {
            value = "Bearer " + Bearer;
        } else if (name == "x-app-version") {
            value = gw::Application::version();
        } else if (name == "x-device-id") {
            if (gw::AppServices::Find()) value = gw::Application::deviceUniqueIdentifier();
        } else if (name == "x-device-platform") {
            value = GetPlatformRun();
        } else if (name == "x-device-type") {
            value = "game";
        } else if (name == "x-device-name") {
            value = gw::Application::isEditor() ? "editor" : "game";
        } else if (name == "x-access-token") {
            value = AccesToken;
        } else if (name == "x-refresh-token") {
            // The token calls send what is stored; a session sends the one it holds.
            value = set == HeaderSet::TokenCall ? gw::PlayerPrefs::GetString(kAuthTokenKey) : RefreshToken;
        }
        headers.emplace_back(std::string(name), std::move(value));
    }
    return headers;
}

std::shared_ptr<gw::HttpExchange> DatabaseManager::Send(gw::HttpMethod method, const std::string& path,
                                                        const gw::NameValueList& form, HeaderSet set) const {
    auto* client = gw::Engine::Current().GetSystem<gw::HttpClient>();
    // Without a configured web address the headers (bearer, tokens) would go
    // to whatever host the relative path names: nothing is sent.
    if (!client || !gw::Url::IsWeb(APIUrl)) return nullptr;
    const std::string url = gw::Url::Join(APIUrl, path);
    if (method == gw::HttpMethod::Post) return client->Send(gw::HttpRequest::Post(url, form, Headers(set)));
    return client->Send(gw::HttpRequest::Get(url, Headers(set)));
}

gw::HttpResult DatabaseManager::ResultOf(const std::shared_ptr<gw::HttpExchange>& exchange) {
    if (exchange && exchange->IsDone()) return exchange->Result();
    gw::HttpResult none;
    none.transportError = gw::HttpTransportError::Other;
    none.errorText = "not sent: no HTTP client or no server address";
    return none;
}

bool DatabaseManager::ShowOutcomePanel(ApiOutcome outcome) {
    switch (outcome) {
        case ApiOutcome::TransportFailed:
            ShowNetworkError();
            return true;
        case ApiOutcome::ForceUpdate:
            ShowForceUpdate();
            return true;
        case ApiOutcome::Maintenance:
            ShowMaintenance();
            return true;
        case ApiOutcome::ServerProblem:
            ShowServerError();
            return true;
        case ApiOutcome::AccountCollide:
            ShowAccountCollide();
            return true;
        case ApiOutcome::Unauthorized:
        case ApiOutcome::Reply:
            return false;
    }
    return false;
}

void DatabaseManager::JoinTokenRefresh() {
    if (!isRefreshToken) StartTask(AuthRefreshToken());
}

gw::Task DatabaseManager::Request(ApiCall call, int attempt) {
    // The task may belong to another object (the login scene's sign-in
    // calls await it): it ends where it finds the session gone.
    const gw::Ref<DatabaseManager> self(this);
    // Hides the loading panel however this task ends, also when it is
    // destroyed with its owner before the answer came.
    LoadingPanelHold panel(call.loadingPanel == LoadingPanelAtEnd::Untouched ? nullptr : this);
    const std::shared_ptr<gw::HttpExchange> exchange = Send(call.method, call.path, call.form, call.headers);
    if (exchange) co_await gw::WaitFor(exchange);
    if (!self) co_return;
    const gw::HttpResult result = ResultOf(exchange);
    // A repeat that meets 401 again is not repeated: it fails with the reply's message.
    const ApiOutcome outcome = ApiCall::Classify(result, call.handles440, call.handles401 && attempt == 0);
    const bool logged = call.log == ReplyLog::All || (call.log == ReplyLog::Failures && !result.Succeeded());

    if (outcome == ApiOutcome::Unauthorized) {
        if (logged) CustomDebug::Log(ApiCall::LoggedBody(result.body));
        JoinTokenRefresh();
        co_await gw::WaitForSeconds(0.3);
        co_await gw::WaitWhile([this] { return isRefreshToken; });
        if (!self) co_return;
        // The loading panel stays up: the repeat hides it, or the refresh did.
        if (isRefreshTokenSucces) {
            panel.Release();
            StartTask(Request(std::move(call), attempt + 1));
        } else if (call.onDropped) {
            call.onDropped();
        }
        co_return;
    }

    if (outcome == ApiOutcome::TransportFailed && call.errorClipFirst) SoundManager::Play(&SoundManager::error);
    if (outcome != ApiOutcome::TransportFailed && outcome != ApiOutcome::Reply && call.logsPanelReplies)
        CustomDebug::Log(ApiCall::LoggedBody(result.body));
    bool succeeded = false;
    if (ShowOutcomePanel(outcome)) {
        if (call.onPanel) call.onPanel(outcome);
    } else {
        const gw::JsonParseResult parsed = gw::JsonNode::Parse(result.body);
        if (logged) CustomDebug::Log(ApiCall::LoggedBody(result.body));
        if (result.Succeeded() && parsed.IsObject()) {
            succeeded = true;
            if (call.onSuccess) call.onSuccess(parsed.root);
        } else {
            // A success that is no JSON object runs no success effect.
            const gw::JsonNode reply = result.Succeeded() ? gw::JsonNode::EmptyObject() : parsed.root;
            if (call.onFailure)
                call.onFailure(reply);
            else
                SetShowInformation(reply["message"].AsString());
        }
    }
    // A call that chains into another request leaves the panel to that one.
    if (call.loadingPanel == LoadingPanelAtEnd::Hidden ||
        (call.loadingPanel == LoadingPanelAtEnd::PassedOnBySuccess && !succeeded))
        panel.Hide();
    else
        panel.Release();
    if (call.onEnd) call.onEnd();
}

}  // namespace gushwell
