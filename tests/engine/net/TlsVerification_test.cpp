// Certificates and host names are verified for HTTPS and WSS; the server name
// is sent (SNI). The test authority is trusted only where a case says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebSocketClient.h"
#include "tests/engine/net/NetTestUtil.h"
#include "tests/support/FakeTlsServer.h"

namespace gw {
namespace {

using namespace std::chrono_literals;
using test::FakeTlsServer;
using test::PollUntil;
using ::testing::StartsWith;

struct Case {
    const char* name;
    std::string certificateHost;
    bool trustAuthority;
    bool accepted;
};

const Case kCases[] = {
    {"trusted authority, matching name", "localhost", true, true},
    {"unknown authority", "localhost", false, false},
    {"trusted authority, other host name", "other.test", true, false},
};

class TlsVerificationTest : public ::testing::Test {
protected:
    TlsVerificationTest() { Log::SetConsoleEnabled(false); }
};

TEST_F(TlsVerificationTest, WebSocketsVerifyTheCertificateAndHostNameAndSendTheServerName) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeTlsServer server(c.certificateHost);
        WebSocketOptions options;
        options.connectTimeout = 3000ms;
        options.closeTimeout = 300ms;
        // A file with no certificate stands for a store that lacks the test authority.
        options.caFile = c.trustAuthority ? server.AuthorityFile() : "/dev/null";
        WebSocketClient client(options);
        auto ws = client.Create("wss://localhost:" + std::to_string(server.Port()) + "/ws?accessToken=secret");
        std::vector<WebSocketEvent> events;
        ws->Connect();
        ASSERT_TRUE(PollUntil(client, [&] {
            for (auto& e : ws->TakeEvents()) events.push_back(std::move(e));
            return (c.accepted && events.size() >= 2) || (!events.empty() && events.back().type == WebSocketEventType::Close);
        }));
        if (c.accepted) {
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].type, WebSocketEventType::Open);
            EXPECT_EQ(events[1].type, WebSocketEventType::Message);
            EXPECT_EQ(events[1].text, "hello over tls");
            EXPECT_EQ(server.ServerNames(), std::vector<std::string>{"localhost"});
        } else {
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].type, WebSocketEventType::Error);
            EXPECT_THAT(events[0].text, StartsWith("TLS handshake failed"));
            EXPECT_EQ(events[0].text.find("secret"), std::string::npos);
            EXPECT_EQ(events[1].closeCode, kWebSocketCloseAbnormal);
        }
    }
}

TEST_F(TlsVerificationTest, HttpsVerifiesTheCertificateAndHostName) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeTlsServer server(c.certificateHost);
        HttpClientOptions options;
        options.connectTimeout = 3000ms;
        options.noDataTimeout = 3000ms;
        options.caFile = c.trustAuthority ? server.AuthorityFile() : "/dev/null";
        HttpClient client(options);
        auto exchange = client.Send(HttpRequest::Get("https://localhost:" + std::to_string(server.Port()) + "/users"));
        ASSERT_TRUE(PollUntil(client, [&] { return exchange->IsDone(); }));
        const HttpResult& result = exchange->Result();
        if (c.accepted) {
            EXPECT_EQ(result.status, 200) << result.errorText;
            EXPECT_EQ(result.body, "tls ok");
            EXPECT_EQ(server.ServerNames(), std::vector<std::string>{"localhost"});
        } else {
            EXPECT_EQ(result.transportError, HttpTransportError::Tls) << result.errorText;
            EXPECT_EQ(result.status, 0);
        }
    }
}

}  // namespace
}  // namespace gw
