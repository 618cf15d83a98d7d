#pragma once
// The engine's HTTP client: libcurl's multi interface, driven once a frame by
// Poll() and never blocking it. Send() returns an exchange that a resumable
// task waits on; the client keeps only a weak reference to it.
//
// On the wire: libcurl's own "Host" and "Accept: */*" first, then the
// request's headers in their order, then for POST libcurl's Content-Length
// and Content-Type (application/x-www-form-urlencoded, unless the request
// names its own). No "Expect", no User-Agent, no redirects followed,
// HTTP/1.1, TLS peer and host verified.
// The client logs no address, header value or body.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/HttpRequest.h"

namespace gw {

struct HttpClientOptions {
    // A connection that cannot be made in this time fails the exchange.
    std::chrono::milliseconds connectTimeout{30000};
    // An exchange that neither sends nor receives a byte for this long fails.
    std::chrono::milliseconds noDataTimeout{60000};
    // Replies longer than this fail as TooLarge; a guard against a runaway body.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
    // Trust anchors (a PEM file) used instead of the system's; empty for the system's.
    std::string caFile;
};

class HttpClient : public EngineSystem {
public:
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts an exchange; it makes progress in Poll(). Never blocks. A request
    // that cannot be sent (bad header text, unsupported address) comes back
    // already done with a BadRequest transport failure.
    std::shared_ptr<HttpExchange> Send(HttpRequest request);
    // GET of a picture: the body of the result holds the image file's bytes.
    std::shared_ptr<HttpExchange> DownloadPicture(std::string url);

    // Drives the transfers without blocking, completes finished exchanges,
    // ends those that timed out and removes those whose owner let go.
    void Poll() override;
    bool HasPendingIo() const override;
    void WaitForIo(std::chrono::milliseconds timeout) override;

    // Transfers still held by the client (in flight or awaiting removal).
    std::size_t ActiveTransferCount() const;
    const HttpClientOptions& Options() const { return options_; }

private:
    struct Impl;
    HttpClientOptions options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gw
