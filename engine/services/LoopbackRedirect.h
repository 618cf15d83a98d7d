#pragma once
// The one answer of a browser sign-in, received the way a native app does
// (RFC 8252, section 7.3): a port that the system picks on 127.0.0.1, to
// which the provider redirects the browser with the authorization code.
// Polled once a frame, never blocking it. Only a GET of "/" whose `state`
// is the one this sign-in sent counts; any other request (a favicon, a
// stale tab of an earlier sign-in, another local program) gets its page and
// changes nothing. The browser is answered at once with a page that sends
// the player back to the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Url.h"

namespace gw {

class LoopbackRedirect {
public:
    // How long an accepted connection may take to send its request.
    static constexpr double kRequestSeconds = 10;
    // Connections served at once; more wait in the system's queue.
    static constexpr size_t kMaxConnections = 8;
    static constexpr size_t kMaxRequestBytes = 16 * 1024;

    explicit LoopbackRedirect(std::string state);
    ~LoopbackRedirect();
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    // Opens the listening socket; false with error() set when it cannot.
    bool Listen();
    const std::string& error() const { return error_; }
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT", the redirect address the provider is given.
    std::string redirectUri() const;

    // Serves what has arrived; `now` is seconds of real time. Returns the
    // query of the answer for this sign-in once it has come (code, or error).
    std::optional<NameValueList> Poll(double now);

    // What the browser shows (the page's text, for tests and the log).
    static constexpr const char* kReceivedText =
        "Gushwell has your Google sign-in. You can close this tab and return to the game.";
    static constexpr const char* kCancelledText =
        "The Google sign-in was cancelled. You can close this tab and return to the game.";
    static constexpr const char* kFailedText =
        "The Google sign-in did not complete. You can close this tab, return to the game and try again.";
    static constexpr const char* kRefusedText =
        "This is not the sign-in that Gushwell is waiting for. Return to the game and try again.";

private:
    struct Connection {
        int fd = -1;
        double deadline = 0;
        std::string in;
        std::string out;  // the reply still to be sent; the connection closes once it is
        bool answered = false;
    };

    void Accept(double now);
    // Reads and, once the request is whole, answers it; the answer for this
    // sign-in is returned.
    std::optional<NameValueList> Serve(Connection& c);
    std::optional<NameValueList> Answer(Connection& c);
    static void Reply(Connection& c, int status, const std::string& text);
    static bool Flush(Connection& c);  // false once the connection is done with

    std::string state_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::vector<Connection> connections_;
    std::string error_;
};

}  // namespace gw
