// Firebase Authentication over its REST interface, against a fake identity
// toolkit and secure-token address on 127.0.0.1: what goes on the wire.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/EngineSetup.h"
#include "engine/host/TestDriver.h"
#include "engine/net/Url.h"
#include "engine/services/DesktopFirebaseAuth.h"
#include "engine/services/PlatformServices.h"
#include "tests/support/FakeGoogleProvider.h"

using namespace gw;
using gw::test::FakeGoogleProvider;
using gw::test::FakeReply;
using gw::test::RecordedRequest;

namespace {

struct FirebaseBed {
    CapturingLogSink log;
    FakeGoogleProvider provider;
    TestDriver driver;
    DesktopFirebaseAuth* auth = nullptr;

    explicit FirebaseBed(std::optional<SignInSettings> settings = std::nullopt) {
        InstallEngineSystems(driver.engine());
        auth = PlatformServices::Get().SetFirebaseAuth(
            std::make_unique<DesktopFirebaseAuth>(settings ? *settings : provider.Settings()));
    }
    template <class Op>
    bool RunUntilDone(const Op& op) {
        return driver.RunUntil([&] { return op->IsDone(); }, 5);
    }
    std::vector<RecordedRequest> Requests() const { return provider.server.Requests(); }
    std::shared_ptr<FirebaseUser> SignIn() {
        auto op = auth->SignInWithCredentialAsync(GoogleCredential(FakeGoogleProvider::GoogleIdToken()));
        return RunUntilDone(op) && op->IsCompletedSuccessfully() ? op->result() : nullptr;
    }
};

struct DesktopFirebase : ::testing::Test, FirebaseBed {};

TEST_F(DesktopFirebase, TheCredentialSignInPostsTheGoogleIdTokenToSignInWithIdp) {
    auto op = auth->SignInWithCredentialAsync(GoogleCredential(FakeGoogleProvider::GoogleIdToken()));
    EXPECT_FALSE(op->IsDone());
    ASSERT_TRUE(RunUntilDone(op));
    ASSERT_TRUE(op->IsCompletedSuccessfully()) << op->error();
    const auto user = op->result();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->uid(), FakeGoogleProvider::kFirebaseUid);
    EXPECT_EQ(user->email(), FakeGoogleProvider::kEmail);
    EXPECT_EQ(user->displayName(), "Ann");
    EXPECT_EQ(auth->CurrentUser(), user);

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, std::string(FakeGoogleProvider::kSignInPath) + "?key=" + FakeGoogleProvider::kApiKey);
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    const auto body = nlohmann::json::parse(r.body);
    EXPECT_EQ(body["postBody"], "id_token=" + FakeGoogleProvider::GoogleIdToken() + "&providerId=google.com");
    EXPECT_EQ(body["requestUri"], "http://localhost");
    EXPECT_EQ(body["returnSecureToken"], true);
    EXPECT_EQ(body["returnIdpCredential"], true);
}

TEST_F(DesktopFirebase, TheIdTokenIsRefreshedWhenForcedOrOlderThanItsLifetimeAndSignOutForgetsIt) {
    const auto user = SignIn();
    ASSERT_NE(user, nullptr);

    // Forced (as the sign-in chain asks): the secure-token address, with the refresh token.
    auto forced = user->TokenAsync(true);
    ASSERT_TRUE(RunUntilDone(forced));
    ASSERT_TRUE(forced->IsCompletedSuccessfully()) << forced->error();
    EXPECT_EQ(forced->result(), FakeGoogleProvider::kRefreshedIdToken);
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, std::string(FakeGoogleProvider::kRefreshPath) + "?key=" + FakeGoogleProvider::kApiKey);
    EXPECT_EQ(requests[1].body, std::string("grant_type=refresh_token&refresh_token=") + FakeGoogleProvider::kFirebaseRefreshToken);

    // Within its lifetime the held token is handed out without a request.
    auto held = user->TokenAsync(false);
    EXPECT_FALSE(held->IsDone()) << "on a later frame";
    driver.Frames(1);
    ASSERT_TRUE(held->IsCompletedSuccessfully());
    EXPECT_EQ(held->result(), FakeGoogleProvider::kRefreshedIdToken);
    EXPECT_EQ(Requests().size(), 2u);

    // Near the end of its hour it is refreshed, with the refresh token the last refresh gave.
    driver.clock().AdvanceSeconds(3600 - DesktopFirebaseAuth::kRefreshMarginMs / 1000 + 1);
    auto aged = user->TokenAsync(false);
    ASSERT_TRUE(RunUntilDone(aged));
    EXPECT_TRUE(aged->IsCompletedSuccessfully());
    requests = Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].body, std::string("grant_type=refresh_token&refresh_token=") + FakeGoogleProvider::kRefreshedRefreshToken);

    // Sign-out is the client forgetting its tokens: nothing goes on the wire,
    // and the user the game still holds gets no token.
    auth->SignOut();
    EXPECT_EQ(auth->CurrentUser(), nullptr);
    auto after = user->TokenAsync(true);
    ASSERT_TRUE(RunUntilDone(after));
    EXPECT_TRUE(after->IsFaulted());
    driver.Frames(2);
    EXPECT_EQ(Requests().size(), 3u);

    const std::string all = log.AllText();
    for (const auto& secret : FakeGoogleProvider::Secrets()) EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

TEST(DesktopFirebaseFailures, EachFailureFaultsWithTheServicesWordsAndNoSecret) {
    struct Case {
        const char* name;
        std::function<void(FirebaseBed&)> setUp;
        const char* error;  // a part of the fault's text
        size_t requests;
    };
    const Case cases[] = {
        {"the service refuses the token",
         [](FirebaseBed& b) {
             b.provider.server.Route("POST", FakeGoogleProvider::kSignInPath,
                                     FakeReply::Json(400, R"({"error":{"code":400,"message":"INVALID_IDP_RESPONSE : audience"}})"));
         },
         "HTTP 400: INVALID_IDP_RESPONSE : audience", 1},
        {"the service is out of reach",
         [](FirebaseBed& b) { b.provider.server.Route("POST", FakeGoogleProvider::kSignInPath, FakeReply::Dropped()); },
         "cannot reach the service", 1},
        {"a success without tokens",
         [](FirebaseBed& b) {
             b.provider.server.Route("POST", FakeGoogleProvider::kSignInPath, FakeReply::Json(200, R"({"localId":"u"})"));
         },
         "the reply holds no user", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirebaseBed b;
        c.setUp(b);
        auto op = b.auth->SignInWithCredentialAsync(GoogleCredential(FakeGoogleProvider::GoogleIdToken()));
        ASSERT_TRUE(b.RunUntilDone(op));
        EXPECT_TRUE(op->IsFaulted());
        EXPECT_NE(op->error().find(c.error), std::string::npos) << op->error();
        EXPECT_EQ(b.auth->CurrentUser(), nullptr);
        EXPECT_EQ(b.Requests().size(), c.requests);
        EXPECT_EQ(op->error().find(FakeGoogleProvider::GoogleIdToken()), std::string::npos);
        EXPECT_EQ(b.log.AllText().find(FakeGoogleProvider::GoogleIdToken()), std::string::npos);
    }

    // No API key: nothing is sent, and the log names the setting.
    FirebaseBed keyless(SignInSettings{});
    auto op = keyless.auth->SignInWithCredentialAsync(GoogleCredential("id"));
    keyless.driver.Frames(1);
    EXPECT_TRUE(op->IsFaulted());
    EXPECT_TRUE(keyless.log.Contains("FIREBASE_API_KEY"));
    EXPECT_EQ(keyless.Requests().size(), 0u);

    // A sign-out while the sign-in is under way cancels it.
    FirebaseBed slow;
    FakeReply late = FakeReply::Json(200, "{}");
    late.delay = std::chrono::milliseconds(200);
    slow.provider.server.Route("POST", FakeGoogleProvider::kSignInPath, late);
    auto pending = slow.auth->SignInWithCredentialAsync(GoogleCredential("id"));
    slow.auth->SignOut();
    EXPECT_TRUE(pending->IsCanceled());
}

}  // namespace
