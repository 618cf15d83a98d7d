#pragma once
// The engine's web-socket client: Boost.Beast on an io_context that is run on
// the main thread, a little at a time, from Poll() and WaitForIo(); the
// resolver's look-ups run on Asio's own helper thread, so nothing here blocks
// a frame. "ws://" and "wss://" (certificate and host name verified, SNI set).
// The opening handshake sends Host, Upgrade, Connection, Sec-WebSocket-Key and
// Sec-WebSocket-Version only: no other header, no subprotocol.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebSocket.h"

namespace gw {

struct WebSocketOptions {
    // Resolving, connecting, TLS and the upgrade together must finish in this.
    std::chrono::milliseconds connectTimeout{30000};
    // The closing handshake; the connection is cut when it runs out.
    std::chrono::milliseconds closeTimeout{5000};
    // Incoming messages longer than this fail the connection.
    std::size_t maxMessageBytes = 16u * 1024u * 1024u;
    // Trust anchors (a PEM file) used instead of the system's; empty for the system's.
    std::string caFile;
};

class WebSocketClient : public EngineSystem {
public:
    explicit WebSocketClient(WebSocketOptions options = {});
    // Gives open sockets up to closeTimeout to finish their closing handshake,
    // then cuts what is left.
    ~WebSocketClient() override;
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // A socket for `url`, not yet connecting (call Connect on it).
    std::shared_ptr<WebSocket> Create(std::string url);

    // Runs the I/O that is ready (at most a thousand completions); never
    // blocks. Events are queued on their sockets for the owners to dispatch.
    void Poll() override;
    // Connecting, closing or sending.
    bool HasPendingIo() const override;
    // Runs I/O for up to `timeout`, returning after the first completion.
    void WaitForIo(std::chrono::milliseconds timeout) override;

    // Connections not yet closed (including those whose owner let go).
    std::size_t LiveConnectionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gw
