#include "engine/services/ScriptedNotificationService.h"

#include "engine/root/Engine.h"
#include "engine/time/WallClock.h"

namespace gw {

NotificationStatus ScriptedNotificationService::CheckScheduledNotificationStatus(int id) const {
    if (const auto it = statuses_.find(id); it != statuses_.end()) return it->second;
    return ledger_.Status(id, Engine::Current().wallClock());
}

void ScriptedNotificationService::CancelAllNotifications() {
    ++cancelAllCount_;
    ledger_.CancelAll();
    statuses_.clear();
}

}  // namespace gw
