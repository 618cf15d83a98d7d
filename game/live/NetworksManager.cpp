#include "game/live/NetworksManager.h"

#include <utility>

#include "engine/core/Objects.h"

namespace gushwell {

void NetworksManager::Awake() {
    if (gw::CountObjectsOfType<NetworksManager>() > 1) {
        duplicate_ = true;
        gw::Destroy(gameObject());
        return;
    }
    gw::DontDestroyOnLoad(gameObject());
    instance = this;
}

void NetworksManager::OnDestroy() {
    if (!duplicate_ && instance.Is(this)) instance.Reset();
}

void NetworksManager::ConnectServer(std::string url, std::string userUid, std::string accessToken,
                                    std::string refreshToken) {
    connectRequests_.push_back({std::move(url), std::move(userUid), std::move(accessToken), std::move(refreshToken)});
}

}  // namespace gushwell
