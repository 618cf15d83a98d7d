#include "engine/services/PushMessaging.h"

#include "engine/services/PlatformServices.h"

namespace gw {

PushMessaging& PushMessaging::DefaultInstance() { return PlatformServices::Get().pushMessaging(); }

}  // namespace gw
