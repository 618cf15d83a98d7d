// The access-token refresh and the end of a session.
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/scene/SceneRegistry.h"
#include "game/foundation/CustomDebug.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/SoundManager.h"
#include "game/loader/LoadingScene.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

gw::Task DatabaseManager::AuthRefreshToken() {
    if (isDemo()) co_return;
    isRefreshToken = true;
    isRefreshTokenSucces = false;
    const std::shared_ptr<gw::HttpExchange> exchange =
        Send(gw::HttpMethod::Post, "auth/refresh", {}, HeaderSet::TokenCall);
    if (exchange) co_await gw::WaitFor(exchange);
    const gw::HttpResult result = ResultOf(exchange);

    // The refresh has no 440 or 401 step of its own: either is a refusal.
    const ApiOutcome outcome = ApiCall::Classify(result, false, false);
    if (outcome == ApiOutcome::ForceUpdate) CustomDebug::Log(ApiCall::LoggedBody(result.body));
    if (!ShowOutcomePanel(outcome)) {
        if (result.Succeeded()) {
            // The reply carries a token: never logged.
            const gw::JsonParseResult parsed = gw::JsonNode::Parse(result.body);
            const gw::JsonNode token = parsed.root["data"]["accessToken"];
            if (parsed.IsObject() && token.IsString()) {
                AccesToken = token.AsString();
                isRefreshTokenSucces = true;
                isRefreshToken = false;
                co_return;
            }
            // A success without an access token is a server fault, not a
            // refusal: the player stays signed in with the token held.
            ShowServerError();
        } else if (result.status >= 500) {
            // So is any other server error (502 and 503 have their own panels).
            CustomDebug::Log(ApiCall::LoggedBody(result.body));
            ShowServerError();
        } else {
            // Only a refusal, 400 to 499, ends the session.
            CustomDebug::Log(ApiCall::LoggedBody(result.body));
            ResetStoredSignIn();
            RestartSceneMenu();
        }
    }
    HideLoadingPanel();
    isRefreshToken = false;
}

void DatabaseManager::RestartSceneMenu() {
    SoundManager::Play(&SoundManager::ButtonMainGame);
    if (auto* sound = SoundManager::instance.Get()) sound->DestroyObj();
    // A scene without a loader still returns to the login scene.
    if (auto* loader = LoadingScene::instance.Get())
        loader->LoadScene(SceneNames::kLogin);
    else
        gw::SceneManager::LoadSceneAsync(SceneNames::kLogin);
    gw::Destroy(gameObject());
}

}  // namespace gushwell
