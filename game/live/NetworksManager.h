#pragma once
// The long-lived deposit live channel of the login scene. For now only its
// seam: the session object opens the channel through ConnectServer, and the
// channel keeps what it was asked to connect with; the socket comes later.
// Nothing of the address or the tokens is logged.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/LongLived.h"

namespace gushwell {

class NetworksManager : public LongLived<NetworksManager> {
public:
    struct ConnectRequest {
        std::string url;
        std::string userUid;
        std::string accessToken;
        std::string refreshToken;
    };

    // The long-lived rule, when created.
    void Awake() override;

    void ConnectServer(std::string url, std::string userUid, std::string accessToken, std::string refreshToken);
    // Asks the server for the deposits not yet acknowledged; the live channel sends the request.
    void GetPendingDeposite();

    // Every ConnectServer call, oldest first.
    const std::vector<ConnectRequest>& connectRequests() const { return connectRequests_; }

private:
    std::vector<ConnectRequest> connectRequests_;
};

}  // namespace gushwell
