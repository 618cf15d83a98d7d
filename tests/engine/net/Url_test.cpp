// Addresses taken apart once, for every reader of a scheme, host or port
// (requests, the web socket, the browser opener, deep links, the log mask).
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine/net/Url.h"

namespace {

using gw::Url;

// The parts as one line, so that a table row reads as the expected split:
// scheme|authority|userinfo|host|port|rest, "-" for an absent part, "!"
// after the host when host and port cannot be told apart.
std::string Parts(const std::string& url) {
    const auto parts = Url::Split(url);
    if (!parts) return "none";
    auto opt = [](const std::optional<std::string_view>& v) { return v ? std::string(*v) : std::string("-"); };
    std::ostringstream out;
    out << parts->scheme << '|' << (parts->hasAuthority ? std::string(parts->authority) : "-") << '|'
        << opt(parts->userinfo) << '|' << parts->host << (parts->hostPortReadable ? "" : "!") << '|'
        << opt(parts->port) << '|' << parts->rest;
    return out.str();
}

TEST(Url, SplitsSchemesAuthoritiesPortsAndUserinfo) {
    struct Case {
        const char* url;
        const char* parts;
    };
    const Case cases[] = {
        // Schemes: any letter case, letters then letters, digits, '+', '-', '.'.
        {"https://api.example/v1/?x=1#f", "https|api.example|-|api.example|-|/v1/?x=1#f"},
        {"HTTP://Host", "HTTP|Host|-|Host|-|"},
        {"wss://h/ws?uid=7", "wss|h|-|h|-|/ws?uid=7"},
        {"gushwell+app.v2-x://invite?ref=AB12", "gushwell+app.v2-x|invite|-|invite|-|?ref=AB12"},
        {"mailto:ann@example.com", "mailto|-|-||-|ann@example.com"},
        {"a:", "a|-|-||-|"},
        // Ports: kept as written; an empty one is there but empty.
        {"http://h:8080/p", "http|h:8080|-|h|8080|/p"},
        {"ws://h:/ws", "ws|h:|-|h||/ws"},
        {"ws://[::1]:443/ws", "ws|[::1]:443|-|::1|443|/ws"},
        {"ws://[::1]/ws", "ws|[::1]|-|::1|-|/ws"},
        // Userinfo: before the authority's last '@'; an '@' in the path is no userinfo.
        {"https://ann:pw@h:1/", "https|ann:pw@h:1|ann:pw|h|1|/"},
        {"https://a@b@h/", "https|a@b@h|a@b|h|-|/"},
        {"https://h/p@q", "https|h|-|h|-|/p@q"},
        {"https://@h/", "https|@h||h|-|/"},
        // Host and port that cannot be told apart.
        {"ws://[::1/ws", "ws|[::1|-|::1!|-|/ws"},
        {"ws://[::1]x/ws", "ws|[::1]x|-|::1!|-|/ws"},
        {"ws://::1:80/ws", "ws|::1:80|-|!|:1:80|/ws"},
        {"http://", "http||-||-|"},
        // No scheme.
        {"", "none"},
        {"no colon at all", "none"},
        {":80", "none"},
        {"1http://h", "none"},
        {"ht tp://h", "none"},
        {"//h/p", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(Parts(c.url), c.parts) << c.url;
}

TEST(Url, APortIsANumberFromOneTo65535) {
    struct Case {
        const char* url;
        std::optional<int> port;
    };
    const Case cases[] = {
        {"http://h:1", 1},      {"http://h:65535", 65535}, {"http://h:0080", 80}, {"http://h", std::nullopt},
        {"http://h:", std::nullopt}, {"http://h:0", std::nullopt}, {"http://h:65536", std::nullopt},
        {"http://h:123456", std::nullopt}, {"http://h:8a", std::nullopt}, {"http://h:-1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::Split(c.url)->PortNumber(), c.port) << c.url;
}

TEST(Url, OnlyHttpAndHttpsWithAnAuthorityAreWebAddresses) {
    for (const char* yes : {"http://h/", "https://h", "HTTPS://H/x", "http://"}) EXPECT_TRUE(Url::IsWeb(yes)) << yes;
    for (const char* no : {"", "h/", "ftp://h", "http:/h", "http:h", "xhttp://h", "ws://h", " http://h"})
        EXPECT_FALSE(Url::IsWeb(no)) << no;
}

TEST(Url, OnlyWsAndWssWithAnAuthorityAreWebSocketAddresses) {
    for (const char* yes : {"ws://h/ws?uid=", "wss://h", "WSS://H/x"}) EXPECT_TRUE(Url::IsWebSocket(yes)) << yes;
    for (const char* no : {"", "h/ws", "http://h", "ws:/h", "ws:h", "xws://h", " ws://h"})
        EXPECT_FALSE(Url::IsWebSocket(no)) << no;
}

}  // namespace
