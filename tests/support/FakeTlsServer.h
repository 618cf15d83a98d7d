#pragma once
// A TLS endpoint on 127.0.0.1 for the certificate tests. Its certificate is
// made at run time for one host name (and, if asked, for 127.0.0.1) by a
// fresh test authority; clients trust that authority through a PEM file.
// After the handshake an HTTP request gets 200 "tls ok" and a web-socket
// upgrade is accepted and sent "hello over tls". Served from its own thread;
// every wait is bounded and it stops in its destructor.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gw::test {

class FakeTlsServer {
public:
    explicit FakeTlsServer(std::string certificateHost = "localhost");
    ~FakeTlsServer();
    FakeTlsServer(const FakeTlsServer&) = delete;
    FakeTlsServer& operator=(const FakeTlsServer&) = delete;

    std::uint16_t Port() const;
    // A PEM file holding the issuing authority, removed with the server.
    const std::string& AuthorityFile() const;

    // The server names (SNI) that clients sent in handshakes that completed;
    // "" for a handshake without one.
    std::vector<std::string> ServerNames() const;
    std::size_t FailedHandshakes() const;
    bool WaitForHandshakes(std::size_t count, std::chrono::milliseconds timeout) const;

    struct Impl;  // defined in the source file

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace gw::test
