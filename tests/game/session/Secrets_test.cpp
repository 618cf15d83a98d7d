// Nothing secret ever reaches the log, over whole sign-in flows.
#include <gtest/gtest.h>

#include "engine/services/PushMessaging.h"
#include "game/auth/AuthManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::FakeReply;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

constexpr const char* kStoredRefresh = "refresh-secret-71";
constexpr const char* kPassword = "password-secret-76";
constexpr const char* kPushToken = "push-secret-75";

FakeReply Tokens(const std::string& access) {
    return FakeReply::Json(200, R"({"status":"success","data":{"accessToken":")" + access + R"("}})");
}

void ExpectNoSecrets(const SessionTestBed& bed, const std::vector<std::string>& secrets) {
    const std::string all = bed.log.AllText();
    for (const auto& secret : secrets) EXPECT_EQ(all.find(secret), std::string::npos) << secret << " was logged";
}

TEST(Secrets, AutoSignInRefreshPushAndSignOutLogNoBearerSaltTokenOrAddress) {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", kStoredRefresh}};
    SessionTestBed bed(options);
    bed.server.Route(
        "POST", "/auth/refresh",
        {Tokens("access-secret-72"), Tokens("access-secret-77"), FakeReply::Json(401, R"({"message":"refused"})")});
    bed.server.Route(
        "GET", "/users/v5",
        {FakeReply::Json(401, R"({"message":"expired"})"),
         FakeReply::Json(200, gw::test::UserRecordReply(R"({"gameId":"1","uid":"uid-9","username":"Pumper"})"))});
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 10));
    EXPECT_EQ(bed.RequestsTo("/auth/refresh").size(), 2u);

    bed.push->DeliverToken(kPushToken);
    gw::PushMessage message;
    message.from = "sender-1";
    message.notification = gw::PushNotification{"Title", "Body"};
    bed.push->DeliverMessage(message);
    bed.driver->Frames(2);

    // The next 401 meets a refused refresh: the session ends.
    bed.server.Route("GET", "/users/v5", FakeReply::Json(401, "{}"));
    bed.session()->GetUserData();
    ASSERT_TRUE(bed.driver->RunUntilScene("LoginMenu", 5));
    bed.driver->Frames(2);

    EXPECT_TRUE(bed.log.Contains("Host is: "));
    EXPECT_TRUE(bed.log.Contains("Pumper")) << "ordinary reply bodies are logged";
    EXPECT_TRUE(bed.log.Contains("Received a new message from: sender-1"));
    EXPECT_TRUE(bed.log.Contains("refused")) << "a refused refresh is logged";
    ExpectNoSecrets(bed, {SessionTestBed::kBearer, SessionTestBed::kSalt, kStoredRefresh, "access-secret-72",
                          "access-secret-77", kPushToken, bed.WsBase(), "ws://"});
}

TEST(Secrets, EmailAccountsLogNoPasswordSaltOrToken) {
    SessionTestBedOptions options;
    options.prefs = {{"auth-token", DatabaseManager::kGuestId}};
    SessionTestBed bed(options);
    bed.driver->Advance(1.0);
    auto* auth = bed.auth();
    ASSERT_NE(auth, nullptr);

    bed.server.Route("POST", "/auth/v5/sign-up", FakeReply::Json(200, R"({"message":"Check your mail"})"));
    auth->RegisterEmail("a@b.c", kPassword, "");
    ASSERT_TRUE(bed.RunUntilRequests("/auth/v5/sign-up", 1));
    bed.server.Route("POST", "/auth/forgot-password", FakeReply::Json(200, R"({"message":"Mail sent"})"));
    auth->SendResetPassword("a@b.c");
    ASSERT_TRUE(bed.RunUntilRequests("/auth/forgot-password", 1));
    bed.server.Route("POST", "/auth/signin/email", FakeReply::Json(400, R"({"message":"Wrong password"})"));
    auth->LoginEmail("a@b.c", kPassword);
    ASSERT_TRUE(bed.RunUntilRequests("/auth/signin/email", 1));
    bed.server.Route(
        "POST", "/auth/signin/email",
        FakeReply::Json(200, R"({"status":"success","data":{"gameId":"3","accessToken":"access-secret-73",)"
                             R"("refreshToken":"refresh-secret-74"}})"));
    bed.server.Route("GET", "/users/v5",
                     FakeReply::Json(200, gw::test::UserRecordReply(R"({"gameId":"3","uid":"u3"})")));
    auth->LoginEmail("a@b.c", kPassword);
    ASSERT_TRUE(bed.driver->RunUntilScene("MapMenu", 6));

    EXPECT_TRUE(bed.log.Contains("Check your mail"));
    EXPECT_TRUE(bed.log.Contains("Wrong password"));
    ExpectNoSecrets(bed, {SessionTestBed::kBearer, SessionTestBed::kSalt, kPassword, "access-secret-73",
                          "refresh-secret-74", bed.WsBase()});
}

}  // namespace
