#include <gtest/gtest.h>

#include "engine/services/DesktopAndroidBridge.h"
#include "engine/services/ScriptedAndroidBridge.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace gw;
using gw::test::ServicesFixture;
using gw::test::ServicesTest;

namespace {

TEST(ScriptedAndroidBridge, EachPermissionAnswerArrivesOnALaterFrame) {
    for (auto outcome : {PermissionOutcome::Granted, PermissionOutcome::Denied, PermissionOutcome::Cancelled})
        for (bool queuedFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(outcome)) + (queuedFirst ? " queued first" : " queued after"));
            ServicesFixture t;
            auto* bridge = t.services.SetAndroidBridge(std::make_unique<ScriptedAndroidBridge>(33));
            std::vector<PermissionResult> got;
            auto s = bridge->permissionResult().Subscribe([&](const PermissionResult& r) { got.push_back(r); });
            EXPECT_FALSE(bridge->IsPermissionGranted(AndroidBridge::kPostNotifications));
            if (queuedFirst) bridge->QueueAnswer(outcome);
            bridge->RequestPermissions({AndroidBridge::kPostNotifications}, 0);
            if (!queuedFirst) {
                t.driver.Frames(2);
                EXPECT_TRUE(got.empty()) << "the player has not answered";
                bridge->QueueAnswer(outcome);
            }
            EXPECT_TRUE(got.empty());
            t.driver.Frames(1);
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].outcome, outcome);
            EXPECT_EQ(got[0].requestCode, 0);
            EXPECT_EQ(got[0].permissions, std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
            EXPECT_EQ(bridge->IsPermissionGranted(AndroidBridge::kPostNotifications),
                      outcome == PermissionOutcome::Granted);
            EXPECT_EQ(bridge->requests().size(), 1u);
        }
}

TEST_F(ServicesTest, TheApiLevelGateAndSecureSettings) {
    auto* bridge = services.SetAndroidBridge(std::make_unique<ScriptedAndroidBridge>(32));
    EXPECT_FALSE(AndroidBridge::DefaultInstance().IsVersionAtLeast(33));
    bridge->SetApiLevel(33);
    EXPECT_TRUE(AndroidBridge::DefaultInstance().IsVersionAtLeast(33));
    EXPECT_EQ(bridge->GetSecureString("android_id"), "");
    bridge->SetSecureString("android_id", "9774d56d682e549c");
    EXPECT_EQ(bridge->GetSecureString("android_id"), "9774d56d682e549c");
    bridge->Grant(AndroidBridge::kPostNotifications);
    EXPECT_TRUE(bridge->IsPermissionGranted(AndroidBridge::kPostNotifications));
}

TEST_F(ServicesTest, TheDesktopIsNotAndroidAndHasNoPermissionGate) {
    auto& bridge = AndroidBridge::DefaultInstance();
    ASSERT_NE(dynamic_cast<DesktopAndroidBridge*>(&bridge), nullptr);
    EXPECT_EQ(bridge.ApiLevel(), 0);
    EXPECT_FALSE(bridge.IsVersionAtLeast(33));
    EXPECT_TRUE(bridge.IsPermissionGranted(AndroidBridge::kPostNotifications));
    EXPECT_EQ(bridge.GetSecureString("android_id"), "");
    std::vector<PermissionResult> got;
    auto s = bridge.permissionResult().Subscribe([&](const PermissionResult& r) { got.push_back(r); });
    bridge.RequestPermissions({AndroidBridge::kPostNotifications}, 7);
    EXPECT_TRUE(got.empty());
    driver.Frames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].outcome, PermissionOutcome::Granted);
    EXPECT_EQ(got[0].requestCode, 7);
}

}  // namespace
