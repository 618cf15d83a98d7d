#pragma once
// The notification service of a desktop build: nothing is shown; each
// notification is kept (the ledger) and logged with its channel, fire time
// and title, so a run can be followed in the log.
#include "engine/services/NotificationLedger.h"
#include "engine/services/NotificationService.h"

namespace gw {

class DesktopNotificationService : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override { ledger_.RegisterChannel(channel); }
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) const override;
    void CancelAllNotifications() override;

    const NotificationLedger& ledger() const { return ledger_; }

private:
    NotificationLedger ledger_;
};

}  // namespace gw
