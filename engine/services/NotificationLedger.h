#pragma once
// What a stand-in notification service keeps: the channels, every
// notification sent with its id, and which were cancelled. A notification
// counts as shown once the wall clock has reached its fire time.
#include <string>
#include <vector>

#include "engine/services/NotificationService.h"
#include "engine/time/WallClock.h"

namespace gw {

class NotificationLedger {
public:
    struct Entry {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
        bool cancelled = false;
    };

    void RegisterChannel(const NotificationChannel& channel);
    const NotificationChannel* FindChannel(const std::string& id) const;
    int Add(const LocalNotification& notification, const std::string& channelId);
    NotificationStatus Status(int id, const WallClock& clock) const;
    void CancelAll();

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(int id) const;
    // Not cancelled and not yet due.
    std::vector<Entry> Scheduled(const WallClock& clock) const;

private:
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace gw
