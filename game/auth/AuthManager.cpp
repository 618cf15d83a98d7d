#include "game/auth/AuthManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SoundManager.h"
#include "game/login/UILoginManager.h"
#include "game/session/DeploymentSettings.h"
#include "game/session/LoadingPanelHold.h"

namespace gushwell {
namespace {

bool IsSignedInReply(const gw::JsonParseResult& parsed) {
    return parsed.IsObject() && parsed.root["status"].AsString() == "success";
}

}  // namespace

void AuthManager::Awake() {
    webClientId = DeploymentSettings::Load().googleWebClientId;
    GoogleSignInChain::Awake();
}

void AuthManager::Start() {
    data = gw::FindObjectOfType<DatabaseManager>();
    StartTask(CheckAuth());
}

bool AuthManager::ShowTransportPanels(DatabaseManager& session, const gw::HttpResult& result, bool logBody) {
    const ApiOutcome outcome = ApiCall::Classify(result, false, false);
    if (outcome == ApiOutcome::TransportFailed) {
        SoundManager::Play(&SoundManager::error);
        session.ShowNetworkError();
        return true;
    }
    if (outcome == ApiOutcome::Reply) return false;
    if (logBody) CustomDebug::Log(ApiCall::LoggedBody(result.body));
    return session.ShowOutcomePanel(outcome);
}

gw::Task AuthManager::CheckAuth() {
    co_await gw::WaitForSeconds(0.5);
    const std::string stored = gw::PlayerPrefs::GetString(DatabaseManager::kAuthTokenKey);
    if (stored.empty()) {
        co_await gw::WaitForSeconds(0.5);
        // A player who arrived through an invitation link stays on the
        // register panel with the friend's code; the link stored the guest
        // id, so the next launch posts it like any signed-out device.
        if (auto* screen = UILoginManager::instance.Get(); screen && screen->OpenedRegisterFromLink()) co_return;
        if (auto* session = data.Get()) session->SetDemoUserData();
        co_return;
    }
    if (!data) co_return;
    // The stored text goes as x-refresh-token, the guest id too.
    const std::shared_ptr<gw::HttpExchange> exchange =
        data->Send(gw::HttpMethod::Post, "auth/refresh", {}, HeaderSet::TokenCall);
    if (exchange) co_await gw::WaitFor(exchange);
    const gw::HttpResult result = DatabaseManager::ResultOf(exchange);
    auto* session = data.Get();
    if (!session || ShowTransportPanels(*session, result, true)) co_return;
    if (result.Succeeded()) {
        // Carries a token: never logged.
        const gw::JsonParseResult parsed = gw::JsonNode::Parse(result.body);
        if (IsSignedInReply(parsed)) session->SetUserDataAutoLogin(parsed.root["data"]);
    } else {
        CustomDebug::Log(ApiCall::LoggedBody(result.body));
    }
}

void AuthManager::RegisterEmail(std::string email, std::string password, std::string code) {
    if (auto* session = data.Get()) session->ShowLoadingPanel();
    StartTask(WaitRegisterEmailUserData(std::move(email), std::move(password), std::move(code)));
}

gw::Task AuthManager::WaitRegisterEmailUserData(std::string email, std::string password, std::string code) {
    // The panel goes down however the task ends, the login scene unloading under it included.
    LoadingPanelHold panel(data.Get());
    if (!data) co_return;
    const std::shared_ptr<gw::HttpExchange> exchange =
        data->Send(gw::HttpMethod::Post, "auth/v5/sign-up",
                   {{"email", email}, {"password", password}, {"referralCode", code}}, HeaderSet::SignUp);
    if (exchange) co_await gw::WaitFor(exchange);
    const gw::HttpResult result = DatabaseManager::ResultOf(exchange);
    auto* session = data.Get();
    if (!session) co_return;
    if (!ShowTransportPanels(*session, result, false)) {
        const gw::JsonParseResult parsed = gw::JsonNode::Parse(result.body);
        CustomDebug::Log(ApiCall::LoggedBody(result.body));
        session->SetShowInformation(parsed.root["message"].AsString());
        if (result.Succeeded() && parsed.IsObject()) {
            co_await gw::WaitForSeconds(0.2);
            if (auto* button = loginPanelButton.Get()) button->Click();
        }
    }
    panel.Hide();
}

void AuthManager::LoginEmail(std::string email, std::string password) {
    if (auto* session = data.Get()) session->ShowLoadingPanel();
    StartTask(WaitSignInEmail(std::move(email), std::move(password)));
}

gw::Task AuthManager::WaitSignInEmail(std::string email, std::string password) {
    LoadingPanelHold panel(data.Get());
    if (!data) co_return;
    const std::shared_ptr<gw::HttpExchange> exchange =
        data->Send(gw::HttpMethod::Post, "auth/signin/email", {{"email", email}, {"password", password + data->Salt}},
                   HeaderSet::SignIn);
    if (exchange) co_await gw::WaitFor(exchange);
    const gw::HttpResult result = DatabaseManager::ResultOf(exchange);
    auto* session = data.Get();
    if (!session) co_return;
    if (!ShowTransportPanels(*session, result, false)) {
        const gw::JsonParseResult parsed = gw::JsonNode::Parse(result.body);
        if (result.Succeeded() && parsed.IsObject()) {
            // Carries the tokens: never logged. Any other status shows nothing.
            if (IsSignedInReply(parsed)) session->SetUserData(parsed.root["data"]);
        } else if (result.Succeeded()) {
            // A success that is no JSON object is a failure with an empty
            // message, as sign-up and reset show it.
            session->SetShowInformation("");
        } else {
            CustomDebug::Log(ApiCall::LoggedBody(result.body));
            session->SetShowInformation(parsed.root["message"].AsString());
        }
    }
    panel.Hide();
}

void AuthManager::SendResetPassword(std::string email) { StartTask(ResetPassword(std::move(email))); }

gw::Task AuthManager::ResetPassword(std::string email) {
    LoadingPanelHold panel(data.Get());
    if (!data) co_return;
    const std::shared_ptr<gw::HttpExchange> exchange =
        data->Send(gw::HttpMethod::Post, "auth/forgot-password", {{"email", email}}, HeaderSet::SignIn);
    if (exchange) co_await gw::WaitFor(exchange);
    const gw::HttpResult result = DatabaseManager::ResultOf(exchange);
    auto* session = data.Get();
    if (!session) co_return;
    if (!ShowTransportPanels(*session, result, false)) {
        const gw::JsonParseResult parsed = gw::JsonNode::Parse(result.body);
        CustomDebug::Log(ApiCall::LoggedBody(result.body));
        session->SetShowInformation(parsed.root["message"].AsString());
    }
    panel.Hide();
}

void AuthManager::ShowInfo(const std::string& message) {
    if (auto* session = data.Get()) session->SetShowInformation(message);
}

void AuthManager::ButtonDeleteAccount() {}

}  // namespace gushwell
