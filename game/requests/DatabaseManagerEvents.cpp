// Events: the player's points in an event, asked when its card is opened.
#include <string>
#include <utility>

#include "engine/net/Url.h"
#include "game/account/UIUserManager.h"
#include "game/foundation/ToScreen.h"
#include "game/requests/DemoNotice.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

void DatabaseManager::GetEventProgress(std::string eventUid) {
    if (Front(ShowDemoNotice)) StartTask(WaitGetEventProgress(std::move(eventUid)));
}

gw::Task DatabaseManager::WaitGetEventProgress(std::string eventUid) {
    ApiCall call = ApiCall::Get("points/" + gw::Url::EscapeValue(eventUid)).Handles440().Handles401();
    call.onSuccess = [](const gw::JsonNode& reply) {
        ToScreen(&UIUserManager::SetRewardsEvent, reply["data"]["currentPoint"].AsFloat());
    };
    co_await Request(std::move(call));
}

}  // namespace gushwell
