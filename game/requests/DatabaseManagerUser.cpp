// Sign-in results, the user record, guest mode and the scene loads that follow them.
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/time/Random.h"
#include "game/foundation/SceneNames.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

// Takes over the reply of a full sign-in. The tokens are set before LoadUserData is started, and
// the record it fetches later overwrites id and username.
void DatabaseManager::SetUserData(const gw::JsonNode& dataGet) {
    id = dataGet["gameId"].AsString();
    username = dataGet["username"].AsString();
    AccesToken = dataGet["accessToken"].AsString();
    RefreshToken = dataGet["refreshToken"].AsString();
    Email = dataGet["email"].AsString();
    // A reply without a refresh token leaves the stored one as it was.
    if (!RefreshToken.empty()) gw::PlayerPrefs::SetString(kAuthTokenKey, RefreshToken);
    StartTask(LoadUserData());
    showBanner = true;
}

// Sign-in with a stored token: only the access token is taken from the reply, and the refresh
// token is read back from the preferences. Id and username follow with the user record; Email is
// not touched.
void DatabaseManager::SetUserDataAutoLogin(const gw::JsonNode& dataGet) {
    AccesToken = dataGet["accessToken"].AsString();
    RefreshToken = gw::PlayerPrefs::GetString(kAuthTokenKey);
    StartTask(LoadUserData());
    showBanner = true;
}

// Only prepares the call with its handlers; nothing is sent until LoadUserData passes it to
// Request.
ApiCall DatabaseManager::UserDataCall() {
    ApiCall call = ApiCall::Get("users/v5").Handles440().Handles401();
    call.onSuccess = [this](const gw::JsonNode& reply) {
        // The map load is started first but waits 0.55 seconds, while the record is stored within
        // this same handler. The map therefore opens with the record in place.
        StartTask(TransitionLoadGameScene(0.55));
        StoreUserRecord(reply["data"]);
        StateRead(kBalancesState);
    };
    // Every answered attempt opens the live channel, a failed one too.
    call.onEnd = [this] { ConnectLiveChannel(); };
    return call;
}

gw::Task DatabaseManager::LoadUserData() {
    ApiCall call = UserDataCall();
    co_await Request(std::move(call));
}

void DatabaseManager::StoreUserRecord(const gw::JsonNode& data) {
    id = data["gameId"].AsString();
    uid = data["uid"].AsString();
    username = data["username"].AsString();
    balanceGwelUSDC = data["currentBalanceGame"].AsDouble();
    const gw::JsonNode wallet = data["wallet"];
    // The wallets are told apart by position alone: 0 is Solana, 1 is Arbitrum, 2 is BSC. A reply
    // in another order would put an address under the wrong network.
    walletSolAddress = wallet[0]["walletAddress"].AsString();
    walletArbAddress = wallet[1]["walletAddress"].AsString();
    walletBscAddress = wallet[2]["walletAddress"].AsString();
    balanceUSDC = data["currentBalance"].AsDouble();
    referralCode = data["refCode"].AsString();
    isGoogle = data["bindGoogle"].AsBool();
}

// A guest has no record to fetch, so the map is loaded at once, without the delay used after a
// sign-in.
void DatabaseManager::GetUserData() {
    const auto guest = [this] {
        if (auto* loader = LoadingScene::instance.Get()) loader->LoadScene(SceneNames::kMap, this, 0);
    };
    if (Front(guest)) StartTask(LoadUserData());
}

// Fills the session locally, without a request. Every guest has the same id, and the random number
// only varies the name shown, as in "Guests42", so two guests may share a name.
void DatabaseManager::SetDemoUserData() {
    id = kGuestId;
    username = "Guests" + std::to_string(gw::Random::Range(0, 1000));
    balanceGwelUSDC = 0;
    balanceUSDC = 0;
    walletSolAddress = "guest";
    // Written under the same key as the refresh token, so it replaces a token stored there before.
    gw::PlayerPrefs::SetString(kAuthTokenKey, kGuestId);
    StartTask(TransitionLoadGameScene(0.55));
}

void DatabaseManager::LoadGameScene(const std::string& name) {
    if (auto* loader = LoadingScene::instance.Get()) loader->LoadScene(name, this, 0);
}

// The loader is looked up after the wait, not before it, so a loader that went away in the
// meantime is never used. Without one, nothing is loaded.
gw::Task DatabaseManager::TransitionLoadGameScene(double time) {
    co_await gw::WaitForSeconds(time);
    if (auto* loader = LoadingScene::instance.Get()) loader->LoadScene(SceneNames::kMap, this, 0);
}

}  // namespace gushwell
