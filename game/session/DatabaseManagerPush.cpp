// Push messages, local notifications and the Android bridge.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/time/WallClock.h"
#include "game/session/DatabaseManager.h"

namespace gushwell {

// Answers false when the platform services are absent, so a caller takes the path for older
// systems.
bool DatabaseManager::IsAndroidVersionAtLeast(int apiLevel) {
    auto* services = gw::PlatformServices::Find();
    return services && services->androidBridge().IsVersionAtLeast(apiLevel);
}

void DatabaseManager::RequestNotificationPermission() {
    auto* services = gw::PlatformServices::Find();
    if (!services) return;
    auto& bridge = services->androidBridge();
    if (!bridge.IsPermissionGranted(gw::AndroidBridge::kPostNotifications)) {
        // The answer is not awaited: a refusal only means no notifications show.
        bridge.RequestPermissions({gw::AndroidBridge::kPostNotifications}, 0);
    } else {
        gw::Log::Info("Notification permission already granted.");
    }
}

void DatabaseManager::OnTokenReceived(const std::string&) {
    // The registration token is a secret and the server is not told it.
    gw::Log::Info("Received a push registration token.");
}

void DatabaseManager::OnMessageReceived(const gw::PushMessage& message) {
    gw::Log::Info("Received a new message from: " + gw::EscapeControlCharacters(message.from));
    // A message without a notification part is logged and shows nothing.
    if (!message.notification) return;
    // The delay of 0 makes the fire time the present moment; the type becomes the channel
    // "ChID_dayReminder".
    SchudleNotification(message.notification->title, message.notification->body, "", "reminder", 0, "dayReminder");
}

void DatabaseManager::SchudleNotification(const std::string& title, const std::string& text,
                                          const std::string& iconSmall, const std::string& iconLarge,
                                          double notificationTime, const std::string& notificationType) {
    auto* services = gw::PlatformServices::Find();
    if (!services) return;
    // Bounded to about a century either way, so the fire time stays a real date.
    constexpr double kMaxSeconds = 100.0 * 366 * 24 * 3600;
    // NaN and the infinities count as 0, which means now. The bound also keeps the product with
    // 1000 near 3.2e12, well inside int64_t, so the rounding below cannot overflow. A negative
    // delay is kept and gives a time in the past.
    const double seconds =
        std::isfinite(notificationTime) ? std::clamp(notificationTime, -kMaxSeconds, kMaxSeconds) : 0;
    const int64_t now = gw::Clock::LocalNow().ToUnixMilliseconds();
    gw::LocalNotification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = iconSmall;
    notification.largeIcon = iconLarge;
    // Seconds become whole milliseconds: 90.5 adds 90500 to now. The count was taken from
    // LocalNow, so it is read back as Local too.
    notification.fireTime = gw::DateTime::FromUnixMilliseconds(
        now + static_cast<int64_t>(std::llround(seconds * 1000.0)), gw::DateTime::Kind::Local);

    auto& service = services->notifications();
    // The channel is registered before the send, which names it by the returned id.
    const std::string channel = CreateChannels(notificationType);
    const int sent = service.SendNotification(notification, channel);
    // A notification for later ends as the app's only scheduled one.
    if (service.CheckScheduledNotificationStatus(sent) == gw::NotificationStatus::Scheduled) {
        // The status is known only after a first send, and this cancel takes that one away along
        // with the older ones. Hence the second send below; after it, the id in sent no longer
        // stands for the pending notification.
        service.CancelAllNotifications();
        service.SendNotification(notification, channel);
    }
}

// The id depends on the type alone, so equal types share a channel. It is returned even when there
// are no services to register it with.
std::string DatabaseManager::CreateChannels(const std::string& notificationType) {
    const std::string channelId = "ChID_" + notificationType;
    if (auto* services = gw::PlatformServices::Find()) {
        gw::NotificationChannel channel;
        channel.id = channelId;
        channel.name = notificationType;
        channel.importance = gw::NotificationImportance::Default;
        channel.description = "Default Description";
        services->notifications().RegisterChannel(channel);
    }
    return channelId;
}

}  // namespace gushwell
