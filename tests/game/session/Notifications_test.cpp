// Push messages shown as local notifications, and the scheduling routine.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Objects.h"
#include "engine/time/WallClock.h"
#include "game/session/DatabaseManager.h"
#include "tests/support/SessionTestBed.h"

using namespace gushwell;
using gw::test::SessionTestBed;
using gw::test::SessionTestBedOptions;

namespace {

// Delivers push messages and calls the session's scheduling routine directly, then reads the
// result back from a ledger of notifications and channels. The fixture starts a bed with a stored
// token and runs two frames, so that the session is there before a test uses it. An entry stays in
// the ledger after it was shown or cancelled; whether it still counts as scheduled is asked
// against the engine's wall clock. The last test destroys the session and checks that its push
// handlers go with it.
struct NotificationsTest : ::testing::Test {
    SessionTestBed bed{Options()};

    // Static, because the initializer of the bed calls it while the fixture is still being
    // constructed.
    static SessionTestBedOptions Options() {
        SessionTestBedOptions options;
        options.prefs = {{"auth-token", "stored-refresh"}};
        return options;
    }
    void SetUp() override { bed.driver->Frames(2); }
    const gw::NotificationLedger& ledger() const { return bed.notifications->ledger(); }
    std::vector<gw::NotificationLedger::Entry> Scheduled() const {
        return ledger().Scheduled(bed.driver->engine().wallClock());
    }
    // A type's channel as registered: named after the type, every other setting default.
    void ExpectChannelOfType(const std::string& type) const {
        SCOPED_TRACE(type);
        const auto* channel = ledger().FindChannel("ChID_" + type);
        // A failed ASSERT leaves only this helper, not the test that called it, but it keeps the
        // lines below from reading a null channel.
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->name, type);
        EXPECT_EQ(channel->description, "Default Description");
        EXPECT_EQ(channel->importance, gw::NotificationImportance::Default);
        EXPECT_FALSE(channel->canShowBadge || channel->enableLights || channel->enableVibration ||
                     channel->canBypassDnd);
        EXPECT_TRUE(channel->group.empty() && channel->vibrationPattern.empty());
    }
};

TEST_F(NotificationsTest, APushMessageIsShownAtOnceOnTheDayReminderChannel) {
    gw::PushMessage message;
    message.from = "fcm-sender";
    message.notification = gw::PushNotification{"Pumps are full", "Claim your oil"};
    bed.push->DeliverMessage(message);
    // Has no notification part, only data. Both messages are delivered before the frames run, so a
    // single entry afterwards proves that this one added nothing.
    gw::PushMessage dataOnly;
    dataOnly.from = "fcm-sender";
    dataOnly.data = {{"k", "v"}};
    bed.push->DeliverMessage(dataOnly);
    bed.driver->Frames(2);

    ASSERT_EQ(ledger().entries().size(), 1u) << "a data-only message shows nothing";
    const auto& entry = ledger().entries()[0];
    EXPECT_EQ(entry.channelId, "ChID_dayReminder");
    EXPECT_EQ(entry.notification.title, "Pumps are full");
    EXPECT_EQ(entry.notification.text, "Claim your oil");
    EXPECT_EQ(entry.notification.smallIcon, "");
    EXPECT_EQ(entry.notification.largeIcon, "reminder");
    const auto now = bed.driver->clock().LocalNow().ToUnixMilliseconds();
    EXPECT_LE(entry.notification.fireTime.ToUnixMilliseconds(), now);
    // Two frames have run since the delivery, so the clock may be a little past the fire time; 100
    // ms is the slack allowed for them.
    EXPECT_GE(entry.notification.fireTime.ToUnixMilliseconds(), now - 100) << "fired at the time it arrived";
    EXPECT_FALSE(entry.cancelled);
    EXPECT_EQ(bed.notifications->cancelAllCount(), 0) << "a notification already shown cancels nothing";

    ExpectChannelOfType("dayReminder");
    EXPECT_TRUE(bed.log.Contains("Received a new message from: fcm-sender"));
}

TEST_F(NotificationsTest, AReminderForLaterEndsAsTheOnlyScheduledNotification) {
    auto* session = bed.session();
    // Of the three calls this one has no delay and is shown without cancelling. The 3600 and the
    // 7200 second calls each cancel everything before them, which gives the count of 2 below and
    // leaves only "second" scheduled.
    session->SchudleNotification("Shown", "now", "", "reminder", 0, "dayReminder");
    session->SchudleNotification("Come back", "first", "", "reminder", 3600, "reminder");
    session->SchudleNotification("Come back", "second", "", "reminder", 7200, "reminder");

    const auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.text, "second");
    EXPECT_EQ(scheduled[0].channelId, "ChID_reminder");
    const auto now = bed.driver->clock().LocalNow().ToUnixMilliseconds();
    // 7200 seconds are 7,200,000 ms. The match can be exact because no frame runs between the call
    // and this reading of the clock.
    EXPECT_EQ(scheduled[0].notification.fireTime.ToUnixMilliseconds(), now + 7200 * 1000);
    EXPECT_EQ(bed.notifications->cancelAllCount(), 2);
    // Cancelling marks an entry and does not remove it, so the first one can still be read at
    // index 0.
    EXPECT_TRUE(ledger().entries()[0].cancelled) << "the one already shown went too";
    EXPECT_EQ(DatabaseManager::CreateChannels("x"), "ChID_x");

    ExpectChannelOfType("reminder");
}

TEST_F(NotificationsTest, DelaysOutOfRangeStillGiveARealFireTime) {
    auto* session = bed.session();
    const int64_t now = bed.driver->clock().LocalNow().ToUnixMilliseconds();
    // 366 days are 31,622,400,000 ms, more than 32 bits hold, hence the LL on the first factor.
    constexpr int64_t kYear = 366LL * 24 * 3600 * 1000;
    struct Case {
        const char* name;
        double seconds;
        bool later;  // scheduled for later, else shown at once
    };
    // The row that is no number has to stay first: the check after the loop reads it as entry 0.
    const Case cases[] = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
        {"far future", 1e300, true},
        {"far past", -1e300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = ledger().entries().size();
        session->SchudleNotification("t", c.name, "", "", c.seconds, "reminder");
        // Without a new entry, back() below would read the one left by the previous row.
        ASSERT_GT(ledger().entries().size(), before);
        const gw::DateTime fire = ledger().entries().back().notification.fireTime;
        // A real calendar date that reads back as itself.
        EXPECT_GE(fire.year, 1);
        EXPECT_LE(fire.year, 9999);
        // Converting to milliseconds and back must give the same fields, which a date with an
        // impossible month or day would not survive.
        EXPECT_EQ(gw::DateTime::FromUnixMilliseconds(fire.ToUnixMilliseconds(), fire.kind), fire);
        const int64_t at = fire.ToUnixMilliseconds();
        if (c.later) {
            EXPECT_GT(at, now + kYear);
            ASSERT_FALSE(Scheduled().empty());
            EXPECT_EQ(Scheduled().back().notification.text, c.name);
        } else {
            EXPECT_LE(at, now);
            EXPECT_EQ(ledger().Status(ledger().entries().back().id, bed.driver->engine().wallClock()),
                      gw::NotificationStatus::Delivered);
        }
    }
    // A delay that is no number fires now, not at some far date.
    EXPECT_EQ(ledger().entries()[0].notification.fireTime.ToUnixMilliseconds(), now);
}

TEST_F(NotificationsTest, ARegistrationTokenIsOnlyNotedAndTheHandlersEndWithTheSession) {
    bed.push->DeliverToken("push-token-9f2");
    bed.driver->Frames(2);
    EXPECT_TRUE(bed.log.Contains("push registration token"));
    // The log says that a token came but must not contain its text.
    EXPECT_FALSE(bed.log.Contains("push-token-9f2"));

    gw::Destroy(bed.session()->gameObject());
    // Destroy takes effect at the end of a frame, so the listener counts mean something only after
    // this one.
    bed.driver->Frames(1);
    EXPECT_EQ(bed.push->tokenReceived().listenerCount(), 0u);
    EXPECT_EQ(bed.push->messageReceived().listenerCount(), 0u);
    EXPECT_EQ(DatabaseManager::instance.Get(), nullptr);
}

}  // namespace
