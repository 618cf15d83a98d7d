#pragma once
// The notification service of a desktop build: each notification is kept
// (the ledger, for its status and for cancelling) and logged, and shown
// through the desktop's notification service (FreedesktopNotifications)
// once its fire time has come, while the game runs. A channel's importance
// becomes the notification's urgency. Cancelling all also takes the shown
// ones off the screen. A reminder due after the game has quit is not shown:
// no program of ours runs then to show it.
#include <map>
#include <memory>

#include "engine/services/FreedesktopNotifications.h"
#include "engine/services/NotificationLedger.h"
#include "engine/services/NotificationService.h"

namespace gw {

class DesktopNotificationService : public NotificationService {
public:
    explicit DesktopNotificationService(std::shared_ptr<FreedesktopNotifications> desktop =
                                            std::make_shared<FreedesktopNotifications>());

    void RegisterChannel(const NotificationChannel& channel) override { ledger_.RegisterChannel(channel); }
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) const override;
    void CancelAllNotifications() override;
    // Shows what has come due, and reads the desktop's answers.
    void Poll() override;

    const NotificationLedger& ledger() const { return ledger_; }

private:
    NotificationLedger ledger_;
    std::shared_ptr<FreedesktopNotifications> desktop_;
    std::map<int, int> shown_;  // ledger id -> the desktop's handle
};

}  // namespace gw
