#pragma once
// A notification service for tests: keeps everything it is given (the
// ledger) and tells a notification's status from the engine's wall clock,
// unless the test set the status of that id itself. It logs nothing.
#include <map>

#include "engine/core/Trace.h"
#include "engine/services/NotificationLedger.h"
#include "engine/services/NotificationService.h"

namespace gw {

class ScriptedNotificationService : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override { ledger_.RegisterChannel(channel); }
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override {
        Trace::Emit("notification", notification.title);
        return ledger_.Add(notification, channelId);
    }
    NotificationStatus CheckScheduledNotificationStatus(int id) const override;
    void CancelAllNotifications() override;

    void SetStatus(int id, NotificationStatus status) { statuses_[id] = status; }
    const NotificationLedger& ledger() const { return ledger_; }
    int cancelAllCount() const { return cancelAllCount_; }

private:
    NotificationLedger ledger_;
    std::map<int, NotificationStatus> statuses_;
    int cancelAllCount_ = 0;
};

}  // namespace gw
