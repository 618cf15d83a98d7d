#pragma once
// One HTTP exchange in flight, and what it ended with.
//
// A resumable task holds the exchange (`co_await WaitFor(exchange)`); the
// client keeps only a weak reference, so releasing the last shared_ptr (the
// task ended) cancels the transfer at the client's next Poll.
#include <cstdint>
#include <span>
#include <string>

#include "engine/tasks/Pollable.h"

namespace gw {

// Why an exchange got no HTTP status.
enum class HttpTransportError {
    None,            // the server answered; see status
    CouldNotConnect, // name not resolved, connection refused or unreachable
    TimedOut,        // no connection in time, or nothing received for too long
    Dropped,         // the connection broke or closed before a full reply
    TooLarge,        // the reply exceeded the client's body limit
    BadRequest,      // refused before sending (bad address or header text)
    Tls,             // certificate or TLS handshake failure
    Cancelled,       // the client shut down first
    Other,
};

const char* HttpTransportErrorName(HttpTransportError error);

struct HttpResult {
    HttpTransportError transportError = HttpTransportError::None;
    // The HTTP status when the server answered, else 0.
    int status = 0;
    // The reply body as received: text for API calls, bytes for pictures.
    std::string body;
    // For a transport failure: a short description without the address.
    std::string errorText;

    bool TransportFailed() const { return transportError != HttpTransportError::None; }
    // The exchange completed and the status is below 400 (a 3xx counts).
    bool Succeeded() const { return !TransportFailed() && status < 400; }
    std::span<const std::uint8_t> BodyBytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

class HttpExchange : public Pollable {
public:
    bool IsDone() const override { return done_; }
    // Meaningful once IsDone(); before that, an empty result.
    const HttpResult& Result() const { return result_; }
    // Moves the body out; for large pictures handed to the decoder.
    std::string TakeBody() { return std::move(result_.body); }

private:
    friend class HttpClient;
    void Complete(HttpResult result) {
        result_ = std::move(result);
        done_ = true;
    }

    bool done_ = false;
    HttpResult result_;
};

}  // namespace gw
