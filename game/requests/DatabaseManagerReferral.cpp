// Referral codes for the sign-up form, the referred players and the banners.
#include <string>
#include <utility>

#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"
#include "game/login/UILoginManager.h"
#include "game/map/UIMainManager.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void DatabaseManager::GetTopRefCode() {
    // Asked from the login screen: no guest test, and the request goes out
    // before the loading panel shows (which stays down if the task already ended).
    if (StartTask(WaitGetTopRef()).IsRunning()) ShowLoadingPanel();
}

gw::Task DatabaseManager::WaitGetTopRef() {
    ApiCall call = ApiCall::Get("referral/get-random").Headers(HeaderSet::Minimal).Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UILoginManager::SetRef, reply["data"].AsString());
    };
    co_await Request(std::move(call));
}

void DatabaseManager::CheckRefValidator(std::string code) {
    if (Front(ShowDemoNotice)) StartTask(WaitCheckRefValidator(std::move(code)));
}

gw::Task DatabaseManager::WaitCheckRefValidator(std::string code) {
    ApiCall call =
        ApiCall::Post("referral/validation", {{"referralCode", code}}).Headers(HeaderSet::Anonymous).Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UILoginManager::ValidCodeRef, reply["data"].AsBool());
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetListReferral(int pageNow, int limitPerPage) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetListReferral(pageNow, limitPerPage));
}

gw::Task DatabaseManager::WaitGetListReferral(int pageNow, int limitPerPage) {
    // The server expects the blank in front of the page number.
    ApiCall call =
        ApiCall::Get("referral/reffered-user?limit=" + std::to_string(limitPerPage) + "&page=%20" + std::to_string(pageNow))
            .Handles440()
            .Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::GetListReferral, reply["data"], reply["meta"]);
    };
    co_await Request(std::move(call));
}

void DatabaseManager::GetListBanner() {
    if (Front()) StartTask(WaitGetBanner());
}

gw::Task DatabaseManager::WaitGetBanner() {
    // The one path with a slash of its own: the address gets "//banners".
    ApiCall call = ApiCall::Get("/banners").Handles401().ErrorClipFirst();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIMainManager::GetListBanner, reply["data"]);
    };
    co_await Request(std::move(call));
}

}  // namespace gushwell
