#pragma once
// What a web socket reports. Each socket reports open (when it opened), then
// its messages, and ends with exactly one close; a failure adds one error
// just before that close. Events carry their socket's id, so an owner that
// replaced a socket can tell the old one's events apart and ignore them.
#include <cstdint>
#include <string>

namespace gw {

enum class WebSocketEventType { Open, Error, Close, Message };

const char* WebSocketEventTypeName(WebSocketEventType type);

// Close codes the client reports itself (the peer's own code otherwise).
inline constexpr int kWebSocketCloseNormal = 1000;
inline constexpr int kWebSocketCloseNoStatus = 1005;  // the peer's close frame had no code
inline constexpr int kWebSocketCloseAbnormal = 1006;  // no close frame: failure, drop or time-out

struct WebSocketEvent {
    std::uint64_t socketId = 0;
    WebSocketEventType type = WebSocketEventType::Open;
    // Error: a short description (never the address); Message: the frame.
    std::string text;
    // Close only.
    int closeCode = 0;
};

}  // namespace gw
