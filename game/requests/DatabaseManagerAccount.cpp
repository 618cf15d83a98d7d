// Requests on the account itself: sign-out, deletion, binding a Google
// account and changing the display name.
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/Preferences.h"
#include "engine/services/PlatformServices.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"
#include "game/map/UIMainManager.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

// Shows the message before testing the status, so a refusal is shown too. Only the exact text
// "success" gives true; on false the callers leave the stored sign-in untouched.
bool DatabaseManager::ShowStatusReply(const gw::JsonNode& reply) {
    SetShowInformation(reply["message"].AsString());
    return reply["status"].AsString() == "success";
}

void DatabaseManager::SignOutGoogle() {
    if (auto* services = gw::PlatformServices::Find()) services->googleSignIn().SignOut();
}

// Turns the stored sign-in back into the guest's by writing kGuestId over the token instead of
// removing the key. Google is signed out only when its flag is 1, and the flag then drops to 0, so
// a second reset skips that step.
void DatabaseManager::ResetStoredSignIn() {
    gw::PlayerPrefs::SetString(kAuthTokenKey, kGuestId);
    if (gw::PlayerPrefs::GetInt(kIsGoogleKey) == 1) {
        SignOutGoogle();
        gw::PlayerPrefs::SetInt(kIsGoogleKey, 0);
    }
    if (auth) auth->SignOut();
}

void DatabaseManager::SignOut() {
    if (Front([this] { RestartSceneMenu(); })) StartTask(WaitSignOut());
}

gw::Task DatabaseManager::WaitSignOut() {
    ApiCall call = ApiCall::Post("auth/signout").Headers(HeaderSet::TokenCall).Handles440();
    // The status text decides, whatever the HTTP result.
    const auto answered = [this](const gw::JsonNode& reply) {
        // A refused sign-out ends here, with the token still stored and no scene restart.
        if (!ShowStatusReply(reply)) return;
        ResetStoredSignIn();
        RestartSceneMenu();
    };
    call.onSuccess = answered;
    call.onFailure = answered;
    co_await Request(std::move(call));
}

void DatabaseManager::DeactivateAccount() {
    if (Front([this] { RestartSceneMenu(); })) StartTask(WaitDeactivateAccount("Delete Account Game"));
}

gw::Task DatabaseManager::WaitDeactivateAccount(std::string reason) {
    // The handlers run during the request, while the pause and restart come after it, so the
    // result travels through a shared flag. A plain bool captured by value would change only
    // inside the lambda's copy. The flag stays false when neither handler runs.
    const auto deleted = std::make_shared<bool>(false);
    ApiCall call = ApiCall::Post("users/delete", {{"reason", reason}}).Handles440().KeepsLoadingPanelUp();
    const auto answered = [this, deleted](const gw::JsonNode& reply) {
        if (!ShowStatusReply(reply)) return;
        ResetStoredSignIn();
        *deleted = true;
    };
    call.onSuccess = answered;
    call.onFailure = answered;
    // No 401 step: this one attempt is the whole call.
    co_await Request(std::move(call));
    if (*deleted) {
        // The server's message stays readable before the login scene returns.
        co_await gw::WaitForSeconds(1.2);
        RestartSceneMenu();
    }
    // Runs for a refusal as well as a deletion, and takes down the panel that KeepsLoadingPanelUp
    // left showing.
    HideLoadingPanel();
}

void DatabaseManager::ReqBindGoogle(std::string token) {
    // The binding chain showed the loading panel before its Google sign-in.
    const auto guest = [this] {
        ShowDemoNotice();
        HideLoadingPanel();
    };
    if (Front(guest)) StartTask(BindToken(std::move(token)));
}

gw::Task DatabaseManager::BindToken(std::string token) {
    ApiCall call = ApiCall::Post("users/bind/google", {{"OAuthToken", token}}).Handles401().ErrorClipFirst();
    // The Google sign-in comes before this request, so a call that ends in a panel has to undo it,
    // just as onFailure does.
    call.onPanel = [this](ApiOutcome) { SignOutGoogle(); };
    call.onSuccess = [this](const gw::JsonNode& reply) {
        SetShowInformation(reply["message"].AsString());
        // This stored flag is what later makes ResetStoredSignIn sign out of Google; isGoogle
        // holds the state in memory.
        gw::PlayerPrefs::SetInt(kIsGoogleKey, 1);
        isGoogle = true;
        ToScreen(&UIUserManager::RefreshBindGoogle, true);
    };
    call.onFailure = [this](const gw::JsonNode& reply) {
        SetShowInformation(reply["message"].AsString());
        SignOutGoogle();
    };
    co_await Request(std::move(call));
}

void DatabaseManager::SaveChangeUsername(std::string name, bool callback) {
    const auto guest = [this, name] {
        username = name;
        ToScreen(&UIUserManager::RefreshUIUsername);
    };
    if (Front(guest)) StartTask(WaitChangeUsername(std::move(name), callback));
}

gw::Task DatabaseManager::WaitChangeUsername(std::string name, bool callback) {
    ApiCall call = ApiCall::Post("users/update-username", {{"username", name}}).Handles440().Handles401();
    call.onSuccess = [this, name, callback](const gw::JsonNode&) {
        // Keeps the name that was sent, since the reply is not read.
        username = name;
        ToScreen(&UIUserManager::RefreshUIUsername);
        if (callback) ToScreen(&UIMainManager::CallbackInputUsername);
    };
    co_await Request(std::move(call));
}

}  // namespace gushwell
