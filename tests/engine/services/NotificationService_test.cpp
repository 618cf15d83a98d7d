#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/ScriptedNotificationService.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace gw;
using gw::test::ServicesFixture;
using gw::test::ServicesTest;

namespace {

struct NotificationFixture : ServicesFixture {
    NotificationFixture() { driver.clock().SetOffsetMinutes(120); }  // local time is UTC+2

    // A notification of the game's kind, due `seconds` from now on the local clock.
    LocalNotification In(double seconds, const std::string& title = "Reminder") {
        const auto ms = driver.clock().LocalNow().ToUnixMilliseconds() + static_cast<int64_t>(seconds * 1000);
        return {title, "Come on, check your business now", "", "reminder",
                DateTime::FromUnixMilliseconds(ms, DateTime::Kind::Local)};
    }
};

NotificationChannel Channel(const std::string& type) {
    NotificationChannel c;
    c.id = "ChID_" + type;
    c.name = type;
    c.description = "Default Description";
    return c;
}

TEST(NotificationServices, StatusFollowsTheClockAndCancelAllEndsEverything) {
    const std::vector<std::function<std::unique_ptr<NotificationService>()>> makers = {
        [] { return std::make_unique<ScriptedNotificationService>(); },
        [] { return std::make_unique<DesktopNotificationService>(); },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "scripted" : "desktop");
        NotificationFixture t;
        NotificationService* service = t.services.SetNotifications(makers[i]());
        service->RegisterChannel(Channel("reminder"));
        const int now = service->SendNotification(t.In(0), "ChID_reminder");
        const int later = service->SendNotification(t.In(60), "ChID_reminder");
        EXPECT_NE(now, later);
        EXPECT_EQ(service->CheckScheduledNotificationStatus(now), NotificationStatus::Delivered);
        EXPECT_EQ(service->CheckScheduledNotificationStatus(later), NotificationStatus::Scheduled);
        EXPECT_EQ(service->CheckScheduledNotificationStatus(999), NotificationStatus::Unknown);
        t.driver.clock().AdvanceSeconds(60);
        EXPECT_EQ(service->CheckScheduledNotificationStatus(later), NotificationStatus::Delivered);

        const int next = service->SendNotification(t.In(3600), "ChID_reminder");
        service->CancelAllNotifications();  // scheduled and shown alike
        for (int id : {now, later, next}) EXPECT_EQ(service->CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    }
}

TEST(NotificationServices, FireTimesOfEitherKindCompareWithTheSameKindOfNow) {
    NotificationFixture t;
    auto* service = t.services.SetNotifications(std::make_unique<ScriptedNotificationService>());
    const auto utcSoon = DateTime::FromUnixMilliseconds(t.driver.clock().UtcNowMilliseconds() + 30000, DateTime::Kind::Utc);
    auto localNowAsUtcDigits = t.In(0);  // the UTC clock's digits read as local time: two hours ago
    localNowAsUtcDigits.fireTime = t.driver.clock().UtcNow();
    localNowAsUtcDigits.fireTime.kind = DateTime::Kind::Local;
    const int a = service->SendNotification(t.In(30), "c");
    const int b = service->SendNotification({"t", "x", "", "", utcSoon}, "c");
    const int c = service->SendNotification(localNowAsUtcDigits, "c");
    EXPECT_EQ(service->CheckScheduledNotificationStatus(a), NotificationStatus::Scheduled);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(b), NotificationStatus::Scheduled);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(c), NotificationStatus::Delivered);
    EXPECT_EQ(service->ledger().Scheduled(t.driver.clock()).size(), 2u);
}

TEST_F(ServicesTest, TheScriptedServiceKeepsWhatItWasGivenAndMayBeToldAStatus) {
    auto* service = services.SetNotifications(std::make_unique<ScriptedNotificationService>());
    auto channel = Channel("dayReminder");
    service->RegisterChannel(channel);
    channel.importance = NotificationImportance::High;
    service->RegisterChannel(channel);  // the same id again replaces it
    ASSERT_EQ(service->ledger().channels().size(), 1u);
    EXPECT_EQ(service->ledger().channels()[0].importance, NotificationImportance::High);
    EXPECT_EQ(service->ledger().channels()[0].description, "Default Description");

    const int id = service->SendNotification({"Title", "Body", "", "reminder", Clock::LocalNow()}, "ChID_dayReminder");
    const auto* entry = service->ledger().Find(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->channelId, "ChID_dayReminder");
    EXPECT_EQ(entry->notification.largeIcon, "reminder");
    service->SetStatus(id, NotificationStatus::Scheduled);
    EXPECT_EQ(service->CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    service->CancelAllNotifications();
    EXPECT_EQ(service->CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    EXPECT_EQ(service->cancelAllCount(), 1);
}

TEST_F(ServicesTest, TheDesktopServiceLogsEachNotification) {
    CapturingLogSink log;
    auto& service = NotificationService::DefaultInstance();
    ASSERT_NE(dynamic_cast<DesktopNotificationService*>(&service), nullptr);
    service.RegisterChannel(Channel("reminder"));
    const int id = service.SendNotification({"Rarazavezud..", "Come on", "", "reminder", Clock::LocalNow()}, "ChID_reminder");
    EXPECT_TRUE(log.Contains("notification " + std::to_string(id) + " on \"ChID_reminder\""));
    EXPECT_TRUE(log.Contains("\"Rarazavezud..\""));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    service.SendNotification({"t", "x", "", "", Clock::LocalNow()}, "ChID_nowhere");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "an unregistered channel is worth a warning";
    service.CancelAllNotifications();
    EXPECT_TRUE(log.Contains("all notifications cancelled"));
}

}  // namespace
