#pragma once
// One web-socket connection, made by WebSocketClient::Create. All calls are
// made on the main thread. Received events wait in the socket's queue until
// the owner dispatches them (DispatchEvents runs the handlers, TakeEvents
// hands the events over); nothing is called behind the owner's back.
//
// The address is a secret (its query may carry tokens): it is never logged
// and never part of an error text.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WebSocketConnection.h"
#include "engine/net/WebSocketEvent.h"

namespace gw {

class WebSocket {
public:
    WebSocket(std::uint64_t id, std::shared_ptr<WebSocketConnection> connection);
    // Closes the connection if it is still up; its events are dropped.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    std::uint64_t Id() const { return id_; }

    // Starts connecting; returns at once. Only the first call counts.
    void Connect();
    // Queues a text frame. A send while the socket is not open is skipped
    // (returns false); frames queued in one frame all go out, in order.
    bool Send(std::string_view text);
    // Starts the closing handshake (bounded in time); the close event follows.
    // Closing while connecting gives error then close, as a failed connect.
    void Close();
    bool IsOpen() const;
    WebSocketState State() const;

    void OnOpen(std::function<void()> handler) { onOpen_ = std::move(handler); }
    void OnError(std::function<void(const std::string&)> handler) { onError_ = std::move(handler); }
    void OnClose(std::function<void(int)> handler) { onClose_ = std::move(handler); }
    void OnMessage(std::function<void(const std::string&)> handler) { onMessage_ = std::move(handler); }

    // Runs the handlers of the events received so far, in order, at most
    // `limit` of them (the rest wait for the next call); returns how many
    // were dispatched. A handler may close or destroy this socket:
    // dispatching stops when it is destroyed.
    std::size_t DispatchEvents(std::size_t limit = SIZE_MAX);
    // The events received so far, without running handlers.
    std::vector<WebSocketEvent> TakeEvents();
    // Events received and not yet dispatched or taken.
    std::size_t QueuedEventCount() const;

private:
    // Moves the connection's new events behind those still waiting here.
    void TakeArrived();

    std::uint64_t id_;
    std::shared_ptr<WebSocketConnection> connection_;
    // Received and not yet dispatched (a bounded dispatch leaves some).
    std::deque<WebSocketEvent> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void()> onOpen_;
    std::function<void(const std::string&)> onError_;
    std::function<void(int)> onClose_;
    std::function<void(const std::string&)> onMessage_;
};

}  // namespace gw
