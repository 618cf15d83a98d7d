#include "game/live/NetworksManager.h"

#include <utility>


namespace gushwell {

void NetworksManager::Awake() { Claim(); }

void NetworksManager::ConnectServer(std::string url, std::string userUid, std::string accessToken,
                                    std::string refreshToken) {
    connectRequests_.push_back({std::move(url), std::move(userUid), std::move(accessToken), std::move(refreshToken)});
}

void NetworksManager::GetPendingDeposite() {}

}  // namespace gushwell
