#pragma once
// The transport behind a WebSocket. The one implementation lives with the
// web-socket client, so that only that source file includes Beast.
#include <cstddef>
#include <deque>

#include "engine/net/WebSocketEvent.h"

namespace gw {

enum class WebSocketState { Idle, Connecting, Open, Closing, Closed };

const char* WebSocketStateName(WebSocketState state);

class WebSocketConnection {
public:
    virtual ~WebSocketConnection() = default;
    virtual void Connect() = 0;
    // Queues a text frame; false (and nothing sent) unless open.
    virtual bool Send(std::string text) = 0;
    virtual void Close() = 0;
    virtual WebSocketState State() const = 0;
    // The events queued since the last call, oldest first.
    virtual std::deque<WebSocketEvent> TakeEvents() = 0;
    virtual std::size_t QueuedEventCount() const = 0;
    // The owner is gone: drop queued events, queue no more, and close.
    virtual void Detach() = 0;
};

}  // namespace gw
