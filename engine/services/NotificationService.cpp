#include "engine/services/NotificationService.h"

#include "engine/services/PlatformServices.h"

namespace gw {

const char* NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable: return "Unavailable";
        case NotificationStatus::Unknown: return "Unknown";
        case NotificationStatus::Scheduled: return "Scheduled";
        case NotificationStatus::Delivered: return "Delivered";
    }
    return "Unknown";
}

NotificationService& NotificationService::DefaultInstance() { return PlatformServices::Get().notifications(); }

}  // namespace gw
