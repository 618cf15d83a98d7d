// The desktop's notifications through the freedesktop interface, on a
// session bus of the test's own with a small notification server; and what
// happens on a desktop without either.
#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopShareSheet.h"
#include "tests/engine/services/ServicesFixture.h"
#include "tests/support/RealTime.h"
#include "tests/support/SessionBus.h"

using namespace gw;
using gw::test::NotificationServer;
using gw::test::RunUntilInRealTime;
using gw::test::ServicesFixture;
using gw::test::SessionBus;

namespace {

NotificationChannel Channel(const std::string& type, NotificationImportance importance = NotificationImportance::Default) {
    NotificationChannel c;
    c.id = "ChID_" + type;
    c.name = type;
    c.importance = importance;
    return c;
}

struct DesktopBed : ServicesFixture {
    DesktopNotificationService* service = services.SetNotifications(std::make_unique<DesktopNotificationService>());

    LocalNotification In(double seconds, const std::string& title, const std::string& text = "Come on, check your business now") {
        const auto ms = driver.clock().LocalNow().ToUnixMilliseconds() + static_cast<int64_t>(seconds * 1000);
        return {title, text, "", "reminder", DateTime::FromUnixMilliseconds(ms, DateTime::Kind::Local)};
    }
};

TEST(DesktopNotifications, ADueNotificationAppearsWithItsTitleAndTextAndCancelAllTakesItOff) {
    DesktopBed t;  // forgets the desktop's bus first; ours comes next
    SessionBus bus;
    ASSERT_TRUE(bus.ok()) << bus.error();
    NotificationServer server(bus.address());
    ASSERT_TRUE(server.ok()) << server.error();
    CapturingLogSink log;
    t.service->RegisterChannel(Channel("dayReminder"));
    t.service->RegisterChannel(Channel("urgent", NotificationImportance::High));

    t.service->SendNotification(t.In(0, "New message", "Ümlaut & <b>text</b>"), "ChID_dayReminder");
    const int later = t.service->SendNotification(t.In(90, "Reminder"), "ChID_urgent");
    ASSERT_TRUE(RunUntilInRealTime(t.driver, [&] { return server.notifications().size() == 1; }));
    auto shown = server.notifications();
    EXPECT_EQ(shown[0].app, "Gushwell");
    EXPECT_EQ(shown[0].summary, "New message");
    EXPECT_EQ(shown[0].body, "Ümlaut & <b>text</b>");
    EXPECT_EQ(shown[0].urgency, 1);

    // The later one waits for its time, then shows on the first frame past it.
    t.driver.Frames(10);
    EXPECT_EQ(server.notifications().size(), 1u);
    EXPECT_EQ(t.service->CheckScheduledNotificationStatus(later), NotificationStatus::Scheduled);
    t.driver.clock().AdvanceSeconds(90);
    ASSERT_TRUE(RunUntilInRealTime(t.driver, [&] { return server.notifications().size() == 2; }));
    shown = server.notifications();
    EXPECT_EQ(shown[1].summary, "Reminder");
    EXPECT_EQ(shown[1].urgency, 2) << "a high-importance channel is urgent";

    // A reminder scheduled and cancelled before its time never shows;
    // cancelling all closes the shown ones too.
    t.service->SendNotification(t.In(60, "Cancelled"), "ChID_dayReminder");
    t.service->CancelAllNotifications();
    ASSERT_TRUE(RunUntilInRealTime(t.driver, [&] { return server.closed().size() == 2; }));
    EXPECT_EQ(server.closed(), (std::vector<uint32_t>{shown[0].id, shown[1].id}));
    t.driver.clock().AdvanceSeconds(120);
    t.driver.Frames(20);
    EXPECT_EQ(server.notifications().size(), 2u);
    EXPECT_FALSE(log.Contains("no desktop notifications"));
}

TEST(DesktopNotifications, TheShareSaysOnTheDesktopThatTheTextIsOnTheClipboard) {
    ServicesFixture t;
    SessionBus bus;
    ASSERT_TRUE(bus.ok()) << bus.error();
    NotificationServer server(bus.address());
    ASSERT_TRUE(server.ok()) << server.error();
    InstallAppServices(t.driver.engine());
    auto* share = t.services.SetShareSheet(std::make_unique<DesktopShareSheet>());
    share->Share({ShareSheet::kActionSend, "text/plain", "Gushwell!", "Use my code AB12", "Share game"});
    ASSERT_TRUE(RunUntilInRealTime(t.driver, [&] { return server.notifications().size() == 1; }));
    EXPECT_EQ(server.notifications()[0].summary, "Share game");
    EXPECT_EQ(server.notifications()[0].body, DesktopShareSheet::kComposerMessage);
}

TEST(DesktopNotifications, WithoutABusOrANotificationServiceOneLineSaysSoAndTheGameRunsOn) {
    {
        DesktopBed t;  // no bus at all
        CapturingLogSink log;
        t.service->RegisterChannel(Channel("dayReminder"));
        const int id = t.service->SendNotification(t.In(0, "One"), "ChID_dayReminder");
        t.service->SendNotification(t.In(0, "Two"), "ChID_dayReminder");
        t.driver.Frames(3);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("no desktop notifications: there is no session bus"));
        EXPECT_EQ(t.service->CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
        t.service->CancelAllNotifications();
        t.driver.Frames(1);
    }
    {
        DesktopBed t;
        SessionBus bus;  // a bus, but nobody shows notifications on it
        ASSERT_TRUE(bus.ok()) << bus.error();
        CapturingLogSink log;
        t.service->RegisterChannel(Channel("dayReminder"));
        t.service->SendNotification(t.In(0, "One"), "ChID_dayReminder");
        t.service->SendNotification(t.In(0, "Two"), "ChID_dayReminder");
        ASSERT_TRUE(RunUntilInRealTime(t.driver, [&] { return log.Count(LogLevel::Warning) > 0; }));
        t.driver.Frames(20);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << log.AllText();
        EXPECT_TRUE(log.Contains("no desktop notifications: the notification service did not answer "
                                 "(org.freedesktop.DBus.Error.ServiceUnknown)"))
            << log.AllText();
    }
}

}  // namespace
