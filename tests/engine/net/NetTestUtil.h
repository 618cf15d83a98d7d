#pragma once
// Bounded frame loops for the network tests: wait for I/O, poll, repeat.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "engine/core/EngineSystem.h"

namespace gw::test {

// Polls `system` as the engine would, once per simulated frame, until `done`
// holds or `timeout` of real time has passed. Returns whether `done` held.
inline bool PollUntil(EngineSystem& system, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        system.WaitForIo(std::chrono::milliseconds(10));
        system.Poll();
    }
    return true;
}

// Runs frames for `duration` of real time (to let I/O arrive that must not yet
// be dispatched, or to show that nothing more comes).
inline void PollFor(EngineSystem& system, std::chrono::milliseconds duration) {
    PollUntil(system, [] { return false; }, duration);
}

// A port on 127.0.0.1 that is bound but not listening refuses connections
// for as long as the test holds it.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    ~RefusingPort() { ::close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace gw::test
