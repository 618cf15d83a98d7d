#pragma once
// The push-messaging client: a registration-token event and a message event,
// raised on the main thread in the poll phase. A handler keeps the
// Subscription for as long as it listens. The registration token is a secret:
// no implementation logs it, and neither may a handler.
#include <map>
#include <optional>
#include <string>

#include "engine/app/Event.h"

namespace gw {

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::string from;       // the sender
    std::string messageId;
    std::optional<PushNotification> notification;  // absent for a data-only message
    std::map<std::string, std::string> data;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;

    // The current engine's client.
    static PushMessaging& DefaultInstance();

    Event<const std::string&>& tokenReceived() { return tokenReceived_; }
    Event<const PushMessage&>& messageReceived() { return messageReceived_; }

    // Raises the events that arrived; called once a frame on the main thread.
    virtual void Poll() {}

protected:
    Event<const std::string&> tokenReceived_;
    Event<const PushMessage&> messageReceived_;
};

}  // namespace gw
