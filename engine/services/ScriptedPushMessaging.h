#pragma once
// A push-messaging client for tests: the test hands it a registration token
// or a message, and the listeners get it on a later frame.
#include <string>

#include "engine/app/MainThreadQueue.h"
#include "engine/services/PushMessaging.h"

namespace gw {

class ScriptedPushMessaging : public PushMessaging {
public:
    void DeliverToken(std::string token) {
        queue_.Post([this, token = std::move(token)] { tokenReceived_.Invoke(token); });
    }
    void DeliverMessage(PushMessage message) {
        queue_.Post([this, message = std::move(message)] { messageReceived_.Invoke(message); });
    }
    void Poll() override { queue_.Drain(); }

private:
    MainThreadQueue queue_;
};

}  // namespace gw
