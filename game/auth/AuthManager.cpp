#include "game/auth/AuthManager.h"

#include <utility>

#include "engine/core/Objects.h"
#include "engine/platform/Preferences.h"
#include "game/session/DeploymentSettings.h"
#include "game/session/LoadingPanelHold.h"

namespace gushwell {

ApiCall AuthManager::SignInCall(std::string path, gw::NameValueList form, HeaderSet headers) {
    return ApiCall::Post(std::move(path), std::move(form)).Headers(headers).ErrorClipFirst();
}

bool AuthManager::IsSignedIn(const gw::JsonNode& reply) { return reply["status"].AsString() == "success"; }

void AuthManager::Awake() {
    webClientId = DeploymentSettings::Load().googleWebClientId;
    GoogleSignInChain::Awake();
}

void AuthManager::Start() {
    data = gw::FindObjectOfType<DatabaseManager>();
    StartTask(CheckAuth());
}

gw::Task AuthManager::CheckAuth() {
    co_await gw::WaitForSeconds(0.5);
    const std::string stored = gw::PlayerPrefs::GetString(DatabaseManager::kAuthTokenKey);
    if (stored.empty()) {
        co_await gw::WaitForSeconds(0.5);
        // A player who arrived through an invitation link stays on the
        // register panel with the friend's code; the link stored the guest
        // id, so the next launch posts it like any signed-out device.
        if (invitedByLink_) co_return;
        if (auto* session = data.Get()) session->SetDemoUserData();
        co_return;
    }
    auto* session = data.Get();
    if (!session) co_return;
    // The stored text goes as x-refresh-token, the guest id too. The loading
    // panel is neither shown nor hidden: a sign-in may have it up meanwhile.
    // A success carries a token and is never logged; any other answer only
    // logs and leaves the login screen up.
    ApiCall call = SignInCall("auth/refresh", {}, HeaderSet::TokenCall)
                       .Logs(ReplyLog::Failures)
                       .LogsPanelReplies()
                       .LeavesLoadingPanelAlone();
    call.onSuccess = [session](const gw::JsonNode& reply) {
        if (IsSignedIn(reply)) session->SetUserDataAutoLogin(reply["data"]);
    };
    call.onFailure = [](const gw::JsonNode&) {};
    co_await session->Request(std::move(call));
}

void AuthManager::InvitedByLink() { invitedByLink_ = true; }

void AuthManager::RegisterEmail(std::string email, std::string password, std::string code) {
    if (auto* session = data.Get()) session->ShowLoadingPanel();
    StartTask(WaitRegisterEmailUserData(std::move(email), std::move(password), std::move(code)));
}

gw::Task AuthManager::WaitRegisterEmailUserData(std::string email, std::string password, std::string code) {
    // The panel goes down however the task ends, the login scene unloading
    // under it included; after a sign-up only once the login panel is open.
    LoadingPanelHold panel(data.Get());
    auto* session = data.Get();
    if (!session) co_return;
    const auto signedUp = std::make_shared<bool>(false);
    // The server's message whatever the HTTP result.
    ApiCall call = SignInCall("auth/v5/sign-up", {{"email", email}, {"password", password}, {"referralCode", code}},
                              HeaderSet::SignUp)
                       .KeepsLoadingPanelUp();
    call.onSuccess = [session, signedUp](const gw::JsonNode& reply) {
        session->SetShowInformation(reply["message"].AsString());
        *signedUp = true;
    };
    co_await session->Request(std::move(call));
    if (*signedUp && data) {
        co_await gw::WaitForSeconds(0.2);
        if (auto* button = loginPanelButton.Get()) button->Click();
    }
    panel.Hide();
}

void AuthManager::LoginEmail(std::string email, std::string password) {
    if (auto* session = data.Get()) session->ShowLoadingPanel();
    StartTask(WaitSignInEmail(std::move(email), std::move(password)));
}

gw::Task AuthManager::WaitSignInEmail(std::string email, std::string password) {
    auto* session = data.Get();
    if (!session) co_return;
    // A success carries the tokens: never logged, and any status but
    // "success" shows nothing. An HTTP error shows the server's message.
    ApiCall call =
        SignInCall("auth/signin/email", {{"email", email}, {"password", password + session->Salt}}, HeaderSet::SignIn)
            .Logs(ReplyLog::Failures);
    call.onSuccess = [session](const gw::JsonNode& reply) {
        if (IsSignedIn(reply)) session->SetUserData(reply["data"]);
    };
    co_await session->Request(std::move(call));
}

void AuthManager::SendResetPassword(std::string email) { StartTask(ResetPassword(std::move(email))); }

gw::Task AuthManager::ResetPassword(std::string email) {
    auto* session = data.Get();
    if (!session) co_return;
    // The server's message whatever the HTTP result; the panel is hidden at
    // the end although the front never shows it.
    ApiCall call = SignInCall("auth/forgot-password", {{"email", email}}, HeaderSet::SignIn);
    call.onSuccess = [session](const gw::JsonNode& reply) { session->SetShowInformation(reply["message"].AsString()); };
    co_await session->Request(std::move(call));
}

void AuthManager::ShowInfo(const std::string& message) {
    if (auto* session = data.Get()) session->SetShowInformation(message);
}

void AuthManager::ButtonDeleteAccount() {}

}  // namespace gushwell
