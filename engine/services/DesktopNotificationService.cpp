#include "engine/services/DesktopNotificationService.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/root/Engine.h"
#include "engine/time/WallClock.h"

namespace gw {

int DesktopNotificationService::SendNotification(const LocalNotification& notification,
                                                 const std::string& channelId) {
    if (!ledger_.FindChannel(channelId))
        Log::Warning("notification sent on the unregistered channel \"" + channelId + "\"");
    const int id = ledger_.Add(notification, channelId);
    Trace::Emit("notification", notification.title);
    Log::Info("notification " + std::to_string(id) + " on \"" + channelId + "\" at " +
              notification.fireTime.ToIsoString() + ": \"" + notification.title + "\"");
    return id;
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int id) const {
    return ledger_.Status(id, Engine::Current().wallClock());
}

void DesktopNotificationService::CancelAllNotifications() {
    ledger_.CancelAll();
    Log::Info("all notifications cancelled");
}

}  // namespace gw
