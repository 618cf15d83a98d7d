#include "engine/services/DesktopNotificationService.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/root/Engine.h"
#include "engine/time/WallClock.h"

namespace gw {
namespace {

FreedesktopNotifications::Urgency UrgencyOf(const NotificationChannel* channel) {
    if (!channel) return FreedesktopNotifications::Urgency::Normal;
    if (channel->importance <= NotificationImportance::Low) return FreedesktopNotifications::Urgency::Low;
    if (channel->importance >= NotificationImportance::High) return FreedesktopNotifications::Urgency::Critical;
    return FreedesktopNotifications::Urgency::Normal;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::shared_ptr<FreedesktopNotifications> desktop)
    : desktop_(std::move(desktop)) {}

int DesktopNotificationService::SendNotification(const LocalNotification& notification,
                                                 const std::string& channelId) {
    if (!ledger_.FindChannel(channelId))
        Log::Warning("notification sent on the unregistered channel \"" + channelId + "\"");
    const int id = ledger_.Add(notification, channelId);
    Trace::Emit("notification", notification.title);
    Log::Info("notification " + std::to_string(id) + " on \"" + channelId + "\" at " +
              notification.fireTime.ToIsoString() + ": \"" + EscapeControlCharacters(notification.title) + "\"");
    return id;
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int id) const {
    return ledger_.Status(id, Engine::Current().wallClock());
}

void DesktopNotificationService::CancelAllNotifications() {
    ledger_.CancelAll();
    for (const auto& [id, handle] : shown_) desktop_->Close(handle);
    shown_.clear();
    Log::Info("all notifications cancelled");
}

void DesktopNotificationService::Poll() {
    const WallClock& clock = Engine::Current().wallClock();
    for (const auto& entry : ledger_.entries()) {
        if (entry.cancelled || shown_.count(entry.id) ||
            ledger_.Status(entry.id, clock) != NotificationStatus::Delivered)
            continue;
        // Marked even when the desktop cannot show it: each is tried once.
        shown_[entry.id] = desktop_->Show(entry.notification.title, entry.notification.text,
                                          UrgencyOf(ledger_.FindChannel(entry.channelId)));
    }
    desktop_->Poll();
}

}  // namespace gw
