#include "engine/net/WebSocket.h"

#include <utility>

namespace gw {

const char* WebSocketEventTypeName(WebSocketEventType type) {
    switch (type) {
        case WebSocketEventType::Open: return "open";
        case WebSocketEventType::Error: return "error";
        case WebSocketEventType::Close: return "close";
        case WebSocketEventType::Message: return "message";
    }
    return "open";
}

const char* WebSocketStateName(WebSocketState state) {
    switch (state) {
        case WebSocketState::Idle: return "idle";
        case WebSocketState::Connecting: return "connecting";
        case WebSocketState::Open: return "open";
        case WebSocketState::Closing: return "closing";
        case WebSocketState::Closed: return "closed";
    }
    return "idle";
}

WebSocket::WebSocket(std::uint64_t id, std::shared_ptr<WebSocketConnection> connection)
    : id_(id), connection_(std::move(connection)) {}

WebSocket::~WebSocket() {
    *alive_ = false;
    connection_->Detach();
}

void WebSocket::Connect() { connection_->Connect(); }

bool WebSocket::Send(std::string_view text) { return connection_->Send(std::string(text)); }

void WebSocket::Close() { connection_->Close(); }

bool WebSocket::IsOpen() const { return connection_->State() == WebSocketState::Open; }

WebSocketState WebSocket::State() const { return connection_->State(); }

std::size_t WebSocket::DispatchEvents(std::size_t limit) {
    TakeArrived();
    // A handler may destroy this socket: work from copies and stop when it did.
    const std::shared_ptr<bool> alive = alive_;
    const auto onOpen = onOpen_;
    const auto onError = onError_;
    const auto onClose = onClose_;
    const auto onMessage = onMessage_;
    std::size_t dispatched = 0;
    while (dispatched < limit && *alive && !pending_.empty()) {
        const WebSocketEvent event = std::move(pending_.front());
        pending_.pop_front();
        ++dispatched;
        switch (event.type) {
            case WebSocketEventType::Open:
                if (onOpen) onOpen();
                break;
            case WebSocketEventType::Error:
                if (onError) onError(event.text);
                break;
            case WebSocketEventType::Close:
                if (onClose) onClose(event.closeCode);
                break;
            case WebSocketEventType::Message:
                if (onMessage) onMessage(event.text);
                break;
        }
    }
    return dispatched;
}

void WebSocket::TakeArrived() {
    std::deque<WebSocketEvent> arrived = connection_->TakeEvents();
    for (auto& event : arrived) pending_.push_back(std::move(event));
}

std::size_t WebSocket::QueuedEventCount() const { return pending_.size() + connection_->QueuedEventCount(); }

std::vector<WebSocketEvent> WebSocket::TakeEvents() {
    TakeArrived();
    std::vector<WebSocketEvent> events(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
    return events;
}

}  // namespace gw
