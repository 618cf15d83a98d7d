#include "engine/services/NotificationLedger.h"

namespace gw {
namespace {

bool IsDue(const LocalNotification& n, const WallClock& clock) {
    // Both sides as civil time of the same kind, so that the zone offset cancels out.
    const DateTime now = n.fireTime.kind == DateTime::Kind::Utc ? clock.UtcNow() : clock.LocalNow();
    return n.fireTime.ToUnixMilliseconds() <= now.ToUnixMilliseconds();
}

}  // namespace

void NotificationLedger::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

const NotificationChannel* NotificationLedger::FindChannel(const std::string& id) const {
    for (const auto& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

int NotificationLedger::Add(const LocalNotification& notification, const std::string& channelId) {
    entries_.push_back({nextId_, channelId, notification, false});
    return nextId_++;
}

const NotificationLedger::Entry* NotificationLedger::Find(int id) const {
    for (const auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

NotificationStatus NotificationLedger::Status(int id, const WallClock& clock) const {
    const Entry* entry = Find(id);
    if (!entry || entry->cancelled) return NotificationStatus::Unknown;
    return IsDue(entry->notification, clock) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void NotificationLedger::CancelAll() {
    for (auto& e : entries_) e.cancelled = true;
}

std::vector<NotificationLedger::Entry> NotificationLedger::Scheduled(const WallClock& clock) const {
    std::vector<Entry> out;
    for (const auto& e : entries_)
        if (!e.cancelled && !IsDue(e.notification, clock)) out.push_back(e);
    return out;
}

}  // namespace gw
