#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "tests/engine/net/NetTestUtil.h"
#include "tests/support/FakeGameServer.h"

namespace gw {
namespace {

using namespace std::chrono_literals;
using gw::test::RefusingPort;
using test::FakeGameServer;
using test::FakeReply;
using test::HeaderList;
using test::PollUntil;
using ::testing::ElementsAre;

HttpClientOptions Options(std::chrono::milliseconds connect, std::chrono::milliseconds noData,
                          std::size_t maxBody = HttpClientOptions{}.maxBodyBytes) {
    HttpClientOptions options;
    options.connectTimeout = connect;
    options.noDataTimeout = noData;
    options.maxBodyBytes = maxBody;
    return options;
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() { Log::SetConsoleEnabled(false); }

    HttpResult Run(HttpClient& client, HttpRequest request) {
        auto exchange = client.Send(std::move(request));
        EXPECT_TRUE(PollUntil(client, [&] { return exchange->IsDone(); }));
        return exchange->Result();
    }
    HttpResult Run(HttpRequest request) { return Run(client_, std::move(request)); }

    std::string Address(std::string_view relative) const { return Url::Join(server_.BaseUrl(), relative); }

    FakeGameServer server_;
    HttpClient client_{Options(2000ms, 2000ms)};
};

const NameValueList kSessionLikeHeaders = {
    {"Authorization", "Bearer test-bearer"},
    {"x-app-version", "1.0.3"},
    {"x-device-id", ""},
    {"x-device-platform", "not detected"},
    {"x-device-type", "game"},
    {"x-access-token", ""},
    {"x-refresh-token", "refresh-value"},
    {"x-blank", ""},
};

TEST_F(HttpClientTest, HeadersGoOnTheWireInTheirOrderAfterLibcurlsOwn) {
    struct Case {
        HttpRequest request;
        std::vector<std::string> names;
    };
    const std::vector<std::string> custom = {"Authorization", "x-app-version", "x-device-id", "x-device-platform",
                                             "x-device-type", "x-access-token", "x-refresh-token", "x-blank"};
    auto with = [&](std::vector<std::string> before, std::vector<std::string> after) {
        before.insert(before.end(), custom.begin(), custom.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    const Case cases[] = {
        {HttpRequest::Get(Address("users/v5"), kSessionLikeHeaders), with({"Host", "Accept"}, {})},
        {HttpRequest::Post(Address("auth/refresh"), {}, kSessionLikeHeaders),
         with({"Host", "Accept"}, {"Content-Length", "Content-Type"})},
    };
    // Blanks alone are a value libcurl would take as "remove this header".
    NameValueList blankValued = kSessionLikeHeaders;
    blankValued.back().second = " \t ";
    const HttpResult blank = Run(HttpRequest::Get(Address("users/v5"), blankValued));
    ASSERT_FALSE(blank.TransportFailed()) << blank.errorText;
    EXPECT_EQ(server_.Requests().back().HeaderNames(), cases[0].names);
    EXPECT_EQ(server_.Requests().back().Header("x-blank"), "");

    for (const auto& c : cases) {
        const std::size_t before = server_.RequestCount();
        const HttpResult result = Run(c.request);
        ASSERT_FALSE(result.TransportFailed()) << result.errorText;
        ASSERT_EQ(server_.RequestCount(), before + 1);
        const auto recorded = server_.Requests().back();
        EXPECT_EQ(recorded.HeaderNames(), c.names) << recorded.method;
        // Empty values arrive as empty headers, not as missing ones.
        HeaderList expected;
        for (const auto& [name, value] : kSessionLikeHeaders) expected.emplace_back(name, value);
        ASSERT_GE(recorded.headers.size(), 2 + expected.size());
        const HeaderList sent(recorded.headers.begin() + 2, recorded.headers.begin() + 2 + static_cast<long>(expected.size()));
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(recorded.Header("Accept"), "*/*");
        EXPECT_FALSE(recorded.HasHeader("Expect"));
        EXPECT_FALSE(recorded.HasHeader("User-Agent"));
    }
}

TEST_F(HttpClientTest, PostsFormFieldsInOrderEscapedAndAnEmptyFormAsAnEmptyBody) {
    struct Case {
        NameValueList form;
        std::string body;
    };
    const Case cases[] = {
        {{{"location", "3"}, {"userFieldUid", "ab-12_x"}}, "location=3&userFieldUid=ab-12_x"},
        {{{"z", "1"}, {"a", "2"}, {"m", "3"}}, "z=1&a=2&m=3"},
        {{{"email", "a b+c@d.e"}, {"password", "p&q=r/s?t~*%"}},
         "email=a+b%2Bc%40d.e&password=p%26q%3Dr%2Fs%3Ft%7E*%25"},
        {{{"name", "\xC3\xA9t\xC3\xA9"}, {"empty", ""}}, "name=%C3%A9t%C3%A9&empty="},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const HttpResult result = Run(HttpRequest::Post(Address("form"), c.form));
        ASSERT_FALSE(result.TransportFailed()) << result.errorText;
        const auto recorded = server_.Requests().back();
        EXPECT_EQ(recorded.method, "POST");
        EXPECT_EQ(recorded.body, c.body);
        EXPECT_EQ(recorded.Header("Content-Length"), std::to_string(c.body.size()));
        EXPECT_EQ(recorded.Header("Content-Type"), "application/x-www-form-urlencoded");
    }
}

TEST_F(HttpClientTest, InsertedValuesArrivePercentEncodedAndFixedTextAsWritten) {
    struct Case {
        std::string relative;
        std::string target;
    };
    const std::string uid = "a/b?c&d e\xC3\xA9~._-Z9";
    const Case cases[] = {
        {"pumps/v5/buy/" + Url::EscapeValue(uid), "/pumps/v5/buy/a%2Fb%3Fc%26d%20e%C3%A9~._-Z9"},
        {"pumps/v5/buy/" + Url::EscapeValue("6f1c2a9e-77ab-4e0b"), "/pumps/v5/buy/6f1c2a9e-77ab-4e0b"},
        {"referral?page=" + Url::EscapeValue("2") + "&sort=" + Url::EscapeValue("created at"),
         "/referral?page=2&sort=created%20at"},
        {"/banners", "//banners"},
    };
    for (const auto& c : cases) {
        const HttpResult result = Run(HttpRequest::Get(Address(c.relative)));
        ASSERT_FALSE(result.TransportFailed()) << result.errorText;
        EXPECT_EQ(server_.Requests().back().target, c.target);
    }
}

TEST_F(HttpClientTest, CarriesStatusAndBodyAndCountsBelow400AsSuccess) {
    struct Case {
        std::string path;
        FakeReply reply;
        int status;
        bool succeeded;
    };
    const Case cases[] = {
        {"/ok", FakeReply::Json(200, R"({"status":"success"})"), 200, true},
        {"/moved", FakeReply::Redirect(302, "/elsewhere"), 302, true},
        {"/gone", FakeReply::Json(401, R"({"message":"expired"})"), 401, false},
        {"/update", FakeReply::Json(426, ""), 426, false},
        {"/busy", FakeReply::Json(503, "<html>maintenance</html>"), 503, false},
    };
    for (const auto& c : cases) server_.Route("GET", c.path, c.reply);
    for (const auto& c : cases) {
        const std::size_t before = server_.RequestCount();
        const HttpResult result = Run(HttpRequest::Get(Address(c.path.substr(1))));
        EXPECT_EQ(result.transportError, HttpTransportError::None) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.Succeeded(), c.succeeded) << c.path;
        EXPECT_EQ(result.body, c.reply.body) << c.path;
        // A redirect is reported, never followed.
        EXPECT_EQ(server_.RequestCount(), before + 1) << c.path;
    }
}

TEST_F(HttpClientTest, RoutesMatchByPathOrByExactTargetAndHandOutRepliesInTurn) {
    server_.Route("GET", "/list", FakeReply::Json(200, "any query"));
    server_.Route("GET", "/list?page=2", FakeReply::Json(200, "page two"));
    server_.Route("POST", "/retry", std::vector<FakeReply>{FakeReply::Json(401, "first"), FakeReply::Json(200, "then")});
    EXPECT_EQ(Run(HttpRequest::Get(Address("list?page=1"))).body, "any query");
    EXPECT_EQ(Run(HttpRequest::Get(Address("list?page=2"))).body, "page two");
    EXPECT_EQ(Run(HttpRequest::Post(Address("retry"), {})).status, 401);
    EXPECT_EQ(Run(HttpRequest::Post(Address("retry"), {})).status, 200);
    EXPECT_EQ(Run(HttpRequest::Post(Address("retry"), {})).status, 200);
    EXPECT_EQ(Run(HttpRequest::Get(Address("retry"))).status, 404);
}


TEST_F(HttpClientTest, TransportFailuresAreToldFromStatusesAndNameNoAddress) {
    RefusingPort refusing;
    server_.Route("GET", "/drop", FakeReply::Dropped());
    server_.Route("GET", "/drop-late", FakeReply::Dropped(50ms));
    struct Case {
        std::string url;
        HttpTransportError error;
    };
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/users?token=secret-q";
    const Case cases[] = {
        {refusedUrl, HttpTransportError::CouldNotConnect},
        {Address("drop?token=secret-q"), HttpTransportError::Dropped},
        {Address("drop-late?token=secret-q"), HttpTransportError::Dropped},
        {"ftp://127.0.0.1/file?token=secret-q", HttpTransportError::BadRequest},
    };
    for (const auto& c : cases) {
        const HttpResult result = Run(HttpRequest::Get(c.url));
        EXPECT_EQ(result.transportError, c.error) << result.errorText;
        EXPECT_TRUE(result.TransportFailed());
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(result.errorText.empty());
        EXPECT_EQ(result.errorText.find("127.0.0.1"), std::string::npos) << result.errorText;
        EXPECT_EQ(result.errorText.find("secret-q"), std::string::npos) << result.errorText;
    }
}

TEST_F(HttpClientTest, ABodyCutAfterTheStatusLineIsATransportFailureThatKnowsTheStatus) {
    for (const int status : {200, 401, 502}) {
        SCOPED_TRACE(status);
        server_.Route("GET", "/cut", FakeReply::CutAfterStatus(status, R"({"message":"half of it"})"));
        const HttpResult result = Run(HttpRequest::Get(Address("cut")));
        EXPECT_EQ(result.transportError, HttpTransportError::Dropped) << result.errorText;
        EXPECT_EQ(result.status, status);
        EXPECT_FALSE(result.Succeeded());
    }
}

// libcurl sends a request again when a reused connection closes without a
// reply; for a GET that is harmless, but a purchase or a claim must never
// reach the server twice.
TEST_F(HttpClientTest, APostDroppedOnAnIdleConnectionIsSentOnce) {
    auto slow = FakeReply::Json(200, "warm");
    slow.delay = 50ms;
    server_.Route("GET", "/warm", slow);
    server_.Route("POST", "/buy", FakeReply::Dropped());
    // Three exchanges at once leave three idle connections in the pool.
    std::vector<std::shared_ptr<HttpExchange>> warm;
    for (int i = 0; i < 3; ++i) warm.push_back(client_.Send(HttpRequest::Get(Address("warm"))));
    ASSERT_TRUE(PollUntil(client_, [&] {
        for (auto& w : warm)
            if (!w->IsDone()) return false;
        return true;
    }));
    const HttpResult result = Run(HttpRequest::Post(Address("buy"), {{"uid", "f-1"}}));
    EXPECT_EQ(result.transportError, HttpTransportError::Dropped) << result.errorText;
    std::size_t posts = 0;
    for (const auto& r : server_.Requests()) posts += r.method == "POST";
    EXPECT_EQ(posts, 1u);
}

TEST_F(HttpClientTest, AReplyThatNeverComesEndsByTheNoDataTimeOut) {
    HttpClient client(Options(2000ms, 300ms));
    server_.Route("GET", "/never", FakeReply::Never());
    auto slow = FakeReply::Json(200, "late but fine");
    slow.delay = 50ms;
    server_.Route("GET", "/slow", slow);

    auto never = client.Send(HttpRequest::Get(Address("never")));
    auto late = client.Send(HttpRequest::Get(Address("slow")));
    ASSERT_TRUE(PollUntil(client, [&] { return never->IsDone() && late->IsDone(); }, 3s));
    EXPECT_EQ(never->Result().transportError, HttpTransportError::TimedOut);
    EXPECT_EQ(late->Result().status, 200);
    EXPECT_EQ(late->Result().body, "late but fine");
    EXPECT_FALSE(client.HasPendingIo());
    // The abandoned connection is closed, not left open on the server.
    EXPECT_TRUE(server_.WaitForClosedConnections(1, 2s));
}

TEST_F(HttpClientTest, ReleasingTheExchangeCancelsItsTransfer) {
    server_.Route("GET", "/never", FakeReply::Never());
    auto exchange = client_.Send(HttpRequest::Get(Address("never")));
    ASSERT_TRUE(PollUntil(client_, [&] { return server_.RequestCount() == 1; }));
    EXPECT_TRUE(client_.HasPendingIo());
    EXPECT_EQ(client_.ActiveTransferCount(), 1u);

    exchange.reset();  // the owning task ended
    EXPECT_FALSE(client_.HasPendingIo());
    client_.Poll();
    EXPECT_EQ(client_.ActiveTransferCount(), 0u);
    EXPECT_TRUE(server_.WaitForClosedConnections(1, 2s));
}

TEST_F(HttpClientTest, ExchangesInFlightWhenTheClientGoesEndCancelled) {
    server_.Route("GET", "/never", FakeReply::Never());
    std::shared_ptr<HttpExchange> exchange;
    {
        HttpClient client;
        exchange = client.Send(HttpRequest::Get(Address("never")));
        client.Poll();
    }
    ASSERT_TRUE(exchange->IsDone());
    EXPECT_EQ(exchange->Result().transportError, HttpTransportError::Cancelled);
}

TEST_F(HttpClientTest, ManyExchangesRunAtOnce) {
    auto slow = FakeReply::Json(200, "slow");
    slow.delay = 150ms;
    server_.Route("GET", "/slow", slow);
    server_.Route("GET", "/fast", FakeReply::Json(200, "fast"));
    auto first = client_.Send(HttpRequest::Get(Address("slow")));
    auto second = client_.Send(HttpRequest::Get(Address("fast")));
    ASSERT_TRUE(PollUntil(client_, [&] { return second->IsDone(); }));
    EXPECT_FALSE(first->IsDone());  // the fast reply did not wait behind the slow one
    ASSERT_TRUE(PollUntil(client_, [&] { return first->IsDone(); }));
    EXPECT_EQ(first->Result().body, "slow");
    EXPECT_EQ(second->Result().body, "fast");
}

TEST_F(HttpClientTest, PictureDownloadGivesTheBodyAsBytes) {
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17);
    FakeReply reply = FakeReply::Json(200, png);
    reply.headers = {{"Content-Type", "image/png"}};
    server_.Route("GET", "/pic.png", reply);
    auto exchange = client_.DownloadPicture(Address("pic.png"));
    ASSERT_TRUE(PollUntil(client_, [&] { return exchange->IsDone(); }));
    const auto bytes = exchange->Result().BodyBytes();
    ASSERT_EQ(bytes.size(), png.size());
    EXPECT_EQ(bytes[0], 0x89);
    EXPECT_EQ(bytes[8], 0x00);
    EXPECT_EQ(bytes[16], 0xFF);
}

TEST_F(HttpClientTest, RepliesLongerThanTheLimitFail) {
    HttpClient client(Options(2000ms, 2000ms, 1000));
    server_.Route("GET", "/big", FakeReply::Json(200, std::string(5000, 'x')));
    server_.Route("GET", "/small", FakeReply::Json(200, std::string(1000, 'x')));
    EXPECT_EQ(Run(client, HttpRequest::Get(Address("big"))).transportError, HttpTransportError::TooLarge);
    EXPECT_EQ(Run(client, HttpRequest::Get(Address("small"))).body.size(), 1000u);
}

TEST_F(HttpClientTest, HeaderTextThatCouldSplitTheRequestIsRefusedBeforeSending) {
    const NameValueList bad[] = {
        {{"x-refresh-token", "abc\r\nInjected: 1"}},
        {{"Bad Name", "v"}},
        {{"", "v"}},
        {{"x-a:b", "v"}},
    };
    for (const auto& headers : bad) {
        auto exchange = client_.Send(HttpRequest::Get(Address("users"), headers));
        ASSERT_TRUE(exchange->IsDone());
        EXPECT_EQ(exchange->Result().transportError, HttpTransportError::BadRequest);
    }
    client_.Poll();
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(HttpClientTest, NothingSecretReachesTheLog) {
    CapturingLogSink log;
    RefusingPort refusing;
    const NameValueList headers = {{"Authorization", "Bearer bearer-secret"}, {"x-access-token", "access-secret"}};
    const NameValueList form = {{"password", "password-secret"}};
    server_.Route("POST", "/auth/login", FakeReply::Json(200, R"({"data":{"accessToken":"reply-secret"}})"));
    Run(HttpRequest::Post(Address("auth/login?key=query-secret"), form, headers));
    Run(HttpRequest::Post("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/x?key=query-secret", form, headers));
    Run(HttpRequest::Get(Address("x"), {{"x-bad", "value-secret\n"}}));
    const std::string all = log.AllText();
    for (const char* secret : {"bearer-secret", "access-secret", "password-secret", "reply-secret", "query-secret",
                               "value-secret"}) {
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace gw
