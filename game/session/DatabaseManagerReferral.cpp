// Referral codes for the sign-up form, the referred players and the banners.
#include <string>
#include <utility>

#include "game/foundation/SoundManager.h"
#include "game/login/UILoginManager.h"
#include "game/map/UIMainManager.h"
#include "game/session/DatabaseManager.h"
#include "game/foundation/ToScreen.h"

namespace gushwell {

void DatabaseManager::GetTopRefCode() {
    // Asked from the login screen: no guest test, and the request goes out
    // before the loading panel shows (which stays down if the task already ended).
    if (StartTask(WaitGetTopRef()).IsRunning()) ShowLoadingPanel();
}

gw::Task DatabaseManager::WaitGetTopRef() {
    ApiCall call;
    call.path = "referral/get-random";
    call.headers = HeaderSet::Minimal;
    call.handles440 = true;
    call.handles401 = true;
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UILoginManager::SetRef, reply["data"].AsString());
    };
    co_await Request(std::move(call));
}

void DatabaseManager::CheckRefValidator(std::string code) {
    if (Front()) StartTask(WaitCheckRefValidator(std::move(code)));
}

gw::Task DatabaseManager::WaitCheckRefValidator(std::string code) {
    ApiCall call;
    call.method = gw::HttpMethod::Post;
    call.path = "referral/validation";
    call.form = {{"referralCode", code}};
    call.headers = HeaderSet::Anonymous;
    call.handles401 = true;
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UILoginManager::ValidCodeRef, reply["data"].AsBool());
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetListReferral(int pageNow, int limitPerPage) {
    if (Front()) StartTask(WaitGetListReferral(pageNow, limitPerPage));
}

gw::Task DatabaseManager::WaitGetListReferral(int pageNow, int limitPerPage) {
    ApiCall call;
    // The server expects the blank in front of the page number.
    call.path = "referral/reffered-user?limit=" + std::to_string(limitPerPage) + "&page=%20" + std::to_string(pageNow);
    call.handles440 = true;
    call.handles401 = true;
    co_await Request(std::move(call));
}

void DatabaseManager::GetListBanner() {
    if (Front()) StartTask(WaitGetBanner());
}

gw::Task DatabaseManager::WaitGetBanner() {
    ApiCall call;
    // The one path with a slash of its own: the address gets "//banners".
    call.path = "/banners";
    call.handles401 = true;
    call.onPanel = [](ApiOutcome outcome) {
        if (outcome == ApiOutcome::TransportFailed) SoundManager::Play(&SoundManager::error);
    };
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIMainManager::GetListBanner, reply["data"]);
    };
    co_await Request(std::move(call));
}

}  // namespace gushwell
