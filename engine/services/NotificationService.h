#pragma once
// The local notification service: channels, notifications shown or scheduled
// for a fire time, a notification's status, and cancelling all of the app's
// notifications (scheduled and shown).
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace gw {

enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
    std::string group;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long> vibrationPattern;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;  // the device's local time unless its kind says UTC
};

enum class NotificationStatus {
    Unavailable,  // the service cannot tell
    Unknown,      // no such notification (never sent, or cancelled)
    Scheduled,    // waiting for its fire time
    Delivered,    // shown
};

const char* NotificationStatusName(NotificationStatus status);

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // The current engine's service.
    static NotificationService& DefaultInstance();

    // Registering a channel id again replaces its settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's id.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
    virtual void CancelAllNotifications() = 0;

    // Called once a frame on the main thread.
    virtual void Poll() {}
};

}  // namespace gw
