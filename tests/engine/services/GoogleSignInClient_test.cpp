#include <gtest/gtest.h>

#include <thread>

#include "engine/services/DesktopGoogleSignInClient.h"
#include "engine/services/ScriptedGoogleSignInClient.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace gw;
using gw::test::ServicesFixture;
using gw::test::ServicesTest;

namespace {

// What a finished sign-in delivered, and when.
struct Delivery {
    GoogleSignInResult result;
    int64_t frame = -1;
    bool onMainThread = false;
};

GoogleSignInClient::Callback Into(std::vector<Delivery>& out) {
    const auto main = std::this_thread::get_id();
    return [&out, main](const GoogleSignInResult& r) {
        out.push_back({r, Time::frameCount(), std::this_thread::get_id() == main});
    };
}

std::shared_ptr<GoogleSignInConfiguration> Configuration() {
    auto c = std::make_shared<GoogleSignInConfiguration>();
    c->webClientId = "client-id.example";
    c->requestEmail = true;
    return c;
}

TEST(ScriptedGoogleSignIn, EachOutcomeArrivesOnALaterFrameWhetherQueuedBeforeOrAfter) {
    GoogleSignInUser user{"u1", "player@example.com", "Player", "google-id-token"};
    const std::vector<GoogleSignInResult> outcomes = {
        GoogleSignInResult::Completed(user),
        GoogleSignInResult::Cancelled(),
        GoogleSignInResult::Failed({{GoogleSignInStatus::NetworkError, "offline"}, {GoogleSignInStatus::Timeout, ""}}),
        GoogleSignInResult::Failed({}),
    };
    for (const auto& outcome : outcomes)
        for (bool queuedFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(outcome.outcome)) + (queuedFirst ? " queued first" : " queued after"));
            ServicesFixture t;
            auto* client = t.services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
            client->SetConfiguration(Configuration());
            std::vector<Delivery> got;
            if (queuedFirst) client->QueueResult(outcome);
            client->SignIn(Into(got));
            EXPECT_TRUE(got.empty()) << "never inside the call";
            if (!queuedFirst) {
                t.driver.Frames(2);
                EXPECT_TRUE(got.empty()) << "waits for its result";
                EXPECT_EQ(client->waitingCount(), 1u);
                client->QueueResult(outcome);
                EXPECT_TRUE(got.empty());
            }
            const int64_t asked = t.frame();
            t.driver.Frames(2);
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].frame, asked + 1);
            EXPECT_TRUE(got[0].onMainThread);
            EXPECT_EQ(got[0].result.outcome, outcome.outcome);
            EXPECT_EQ(got[0].result.user.idToken, outcome.user.idToken);
            ASSERT_EQ(got[0].result.failures.size(), outcome.failures.size());
            if (!outcome.failures.empty()) {
                EXPECT_EQ(got[0].result.failures[0].status, GoogleSignInStatus::NetworkError);
            }
            EXPECT_EQ(client->signedIn(), outcome.outcome == SignInOutcome::Completed);
        }
}

TEST_F(ServicesTest, TheConfigurationIsReadWhenEachSignInStarts) {
    auto* client = services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
    auto configuration = Configuration();
    client->SetConfiguration(configuration);
    // Set after handing it over, before signing in: this sign-in uses it.
    configuration->useGameSignIn = false;
    configuration->requestIdToken = true;
    client->SignIn(nullptr);
    configuration->useGameSignIn = true;
    configuration->requestIdToken = false;
    client->SignInSilently(nullptr);
    client->SignOut();
    client->Disconnect();
    const auto& calls = client->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "SignIn");
    EXPECT_TRUE(calls[0].configuration->requestIdToken);
    EXPECT_FALSE(calls[0].configuration->useGameSignIn);
    EXPECT_EQ(calls[0].configuration->webClientId, "client-id.example");
    EXPECT_EQ(calls[1].name, "SignInSilently");
    EXPECT_TRUE(calls[1].configuration->useGameSignIn);
    EXPECT_FALSE(calls[1].configuration->requestIdToken);
    EXPECT_EQ(calls[2].name, "SignOut");
    EXPECT_EQ(calls[3].name, "Disconnect");
}

TEST_F(ServicesTest, SignInWithoutConfigurationIsADeveloperErrorAndTakesNoQueuedResult) {
    auto* client = services.SetGoogleSignIn(std::make_unique<ScriptedGoogleSignInClient>());
    client->QueueResult(GoogleSignInResult::Cancelled());
    std::vector<Delivery> got;
    client->SignIn(Into(got));
    driver.Frames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].result.outcome, SignInOutcome::Failed);
    EXPECT_EQ(got[0].result.failures.at(0).status, GoogleSignInStatus::DeveloperError);

    client->SetConfiguration(Configuration());
    client->SignIn(Into(got));
    driver.Frames(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].result.outcome, SignInOutcome::Cancelled);
}

TEST_F(ServicesTest, TheDesktopClientIsTheDefaultAndASignInWithoutAClientIdIsADeveloperError) {
    auto& client = GoogleSignInClient::DefaultInstance();
    ASSERT_NE(dynamic_cast<DesktopGoogleSignInClient*>(&client), nullptr);
    std::vector<Delivery> got;
    client.SignIn(Into(got));
    client.SetConfiguration(std::make_shared<GoogleSignInConfiguration>());
    client.SignInSilently(Into(got));
    EXPECT_TRUE(got.empty());
    driver.Frames(1);
    ASSERT_EQ(got.size(), 2u);
    for (const auto& d : got) {
        EXPECT_EQ(d.result.outcome, SignInOutcome::Failed);
        ASSERT_EQ(d.result.failures.size(), 1u);
        EXPECT_EQ(d.result.failures[0].status, GoogleSignInStatus::DeveloperError);
        EXPECT_NE(d.result.failures[0].message.find("GOOGLE_WEB_CLIENT_ID"), std::string::npos);
    }
}

TEST(GoogleSignInStatus, NamesAsThePlayerSeesThem) {
    const std::vector<std::pair<GoogleSignInStatus, const char*>> names = {
        {GoogleSignInStatus::SuccessCached, "SuccessCached"}, {GoogleSignInStatus::Success, "Success"},
        {GoogleSignInStatus::ApiNotConnected, "ApiNotConnected"}, {GoogleSignInStatus::Canceled, "Canceled"},
        {GoogleSignInStatus::Interrupted, "Interrupted"}, {GoogleSignInStatus::InvalidAccount, "InvalidAccount"},
        {GoogleSignInStatus::Timeout, "Timeout"}, {GoogleSignInStatus::DeveloperError, "DeveloperError"},
        {GoogleSignInStatus::InternalError, "InternalError"}, {GoogleSignInStatus::NetworkError, "NetworkError"},
        {GoogleSignInStatus::Error, "Error"},
    };
    for (auto [status, name] : names) EXPECT_STREQ(GoogleSignInStatusName(status), name);
}

}  // namespace
