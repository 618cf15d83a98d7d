#include <gtest/gtest.h>

#include "engine/services/DesktopPushMessaging.h"
#include "engine/services/ScriptedPushMessaging.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace gw;
using gw::test::ServicesTest;

namespace {

TEST_F(ServicesTest, TokensAndMessagesReachTheSubscribersOnALaterFrame) {
    auto* push = services.SetPushMessaging(std::make_unique<ScriptedPushMessaging>());
    std::vector<std::string> got;
    auto tokens = PushMessaging::DefaultInstance().tokenReceived().Subscribe(
        [&](const std::string& token) { got.push_back("token " + token + "@" + std::to_string(frame())); });
    auto messages = PushMessaging::DefaultInstance().messageReceived().Subscribe([&](const PushMessage& m) {
        got.push_back("from " + m.from + (m.notification ? ": " + m.notification->title + "/" + m.notification->body
                                                         : " (data only)") + "@" + std::to_string(frame()));
    });
    push->DeliverToken("registration-token");
    push->DeliverMessage({"sender-1", "m1", PushNotification{"Daily", "Come back"}, {}});
    push->DeliverMessage({"sender-2", "m2", std::nullopt, {{"k", "v"}}});
    EXPECT_TRUE(got.empty());
    driver.Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"token registration-token@1", "from sender-1: Daily/Come back@1",
                                             "from sender-2 (data only)@1"}));

    // A subscription lasts as long as its handle.
    tokens.Reset();
    messages.Reset();
    push->DeliverToken("another");
    driver.Frames(1);
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(ServicesTest, DesktopPushMessagingNeverDelivers) {
    ASSERT_NE(dynamic_cast<DesktopPushMessaging*>(&PushMessaging::DefaultInstance()), nullptr);
    int calls = 0;
    auto s = PushMessaging::DefaultInstance().tokenReceived().Subscribe([&](const std::string&) { ++calls; });
    driver.Frames(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
